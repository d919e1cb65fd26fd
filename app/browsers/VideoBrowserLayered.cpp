#include "app/browsers/VideoBrowserLayered.h"

#include <algorithm>

#include "app/browsers/VideoBrowserController.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/BrowserManager.h"
#include "app/core/EventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RecyclingList.h"

using namespace engine;

namespace app {

// Registered by name, because BuildRows later calls it through Invoke with the same string.
void VideoBrowserLayered::Awake() { RegisterOperation("ReloadScrollers", [this] { ReloadScrollers(); }); }

void VideoBrowserLayered::Start() { StartCoroutine(kBuildRoutine, BuildRows()); }

void VideoBrowserLayered::ReloadScrollers() { EventHandler::OnReloadScroller(); }

int VideoBrowserLayered::RowCount(int count, int amount) {
    amount = std::max(1, amount);
    // Less than one full row still gets a row: with 30 per row, 10 videos give 1, 59 give 1, 60
    // give 2 and 0 give none.
    if (count > 0 && count < amount) return 1;
    return count / amount;
}

Routine VideoBrowserLayered::BuildRows() {
    allVideoData = std::make_shared<std::vector<VideoItemData>>();
    awsHandler = AWSHandler::instance();
    if (!awsHandler) {
        Debug::LogWarning("VideoBrowserLayered: no catalog loader, no rows");
        co_return;
    }
    auto listing = awsHandler->GetVideoObjects(currentPath, allVideoData);
    co_await listing;

    const std::vector<VideoItemData>& all = *allVideoData;
    const int rows = RowCount(static_cast<int>(all.size()), rowAmount);
    const size_t amount = static_cast<size_t>(std::max(1, rowAmount));
    const std::string scene = SceneManager::GetActiveScene().name();
    browsers.clear();
    size_t start = 0;
    for (int i = 0; i < rows; ++i) {
        VideoBrowserController* row = MakeRow(i, scene);
        // Rows already made stay and are still reloaded below.
        if (!row) break;
        // The last row runs to the end: 100 videos at 30 per row become 0 to 30, 30 to 60 and 60
        // to 100, each end exclusive.
        const size_t end = i + 1 == rows ? all.size() : std::min(all.size(), start + amount);
        row->_data = std::make_shared<std::vector<VideoItemData>>(all.begin() + static_cast<std::ptrdiff_t>(start),
                                                                  all.begin() + static_cast<std::ptrdiff_t>(end));
        browsers.emplace_back(row);
        start = end;
        Debug::Log("StartIndex " + std::to_string(start));
    }
    // A row hears the event only after its Start has subscribed; the delay leaves the new
    // controllers time for that.
    Invoke("ReloadScrollers", kReloadDelaySeconds);
}

VideoBrowserController* VideoBrowserLayered::MakeRow(int number, const std::string& scene) {
    if (!browserParent || !rowControllerTemplate || !rowListTemplate) {
        Debug::LogError("VideoBrowserLayered: the row templates or the rows' parent are missing");
        return nullptr;
    }
    GameObject* controllerObject = Instantiate(rowControllerTemplate, transform());
    auto* controller = controllerObject ? controllerObject->GetComponentInChildren<VideoBrowserController>(true) : nullptr;
    GameObject* listObject = Instantiate(rowListTemplate, browserParent.get());
    auto* list = listObject ? listObject->GetComponent<ui::RecyclingList>() : nullptr;
    if (!controller || !list) {
        Debug::LogError("VideoBrowserLayered: a row template made no controller or no list");
        if (controllerObject) Object::Destroy(controllerObject);
        if (listObject) Object::Destroy(listObject);
        return nullptr;
    }
    listObject->transform()->SetLocalScale(Vector3::one());
    const std::string id = scene + "_videobrowser_" + std::to_string(number);
    if (BrowserManager* manager = BrowserManager::instance()) manager->AddBrowserInfo(id);
    controller->browserId = id;
    // Must be set before the controller's Start, which would otherwise ask the loader for
    // currentPath itself.
    controller->customDataLoading = true;
    // OnChangingScene saves the position under this object's name, so it has to equal the
    // registered id.
    controller->gameObject()->SetName(id);
    controller->scroller = list;
    return controller;
}

}  // namespace app
