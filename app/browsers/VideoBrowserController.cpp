#include "app/browsers/VideoBrowserController.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/catalog/CatalogText.h"
#include "app/core/EventHandler.h"
#include "app/shell/TransitionManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIQuery.h"

using namespace engine;

namespace app {

void VideoBrowserController::Start() {
    // Kept, so that OnDestroy unsubscribes from the same manager even if another has become the
    // current one.
    transitions_ = TransitionManager::instance();
    if (transitions_) transitions_->onChangingScene.Subscribe(this, &VideoBrowserController::OnChangingScene);
    // Before the listing: the local store answers before the call returns.
    EventHandler::onReloadScroller.Subscribe(this, &VideoBrowserController::OnReloadScroller);
    if (scroller) scroller->gameObject()->SetName(browserId);
    // Without an entry BrowserManager would keep nothing for this row.
    if (BrowserManager* manager = BrowserManager::instance(); manager && !browserId.empty())
        manager->AddBrowserInfo(browserId);
    TakeNotices();
    EnsureData();
    // VideoBrowserLayered hands such a row its own slice; a listing here would bring in the whole
    // path instead.
    if (customDataLoading) return;
    if (useStoredPath && PlayerPrefs::HasKey(kVideoPathKey)) {
        const std::string stored = PlayerPrefs::GetString(kVideoPathKey);
        if (stored == nonDebugPath || stored == debugPath) currentPath = stored;
    }
    if (!awsHandler) awsHandler = AWSHandler::instance();
    if (awsHandler) (void)awsHandler->GetVideoObjects(currentPath, _data);
}

void VideoBrowserController::OnDestroy() {
    if (transitions_) transitions_->onChangingScene.Unsubscribe(this, &VideoBrowserController::OnChangingScene);
    EventHandler::onReloadScroller.Unsubscribe(this, &VideoBrowserController::OnReloadScroller);
}

// Outside the downloads scene "Cell 4" gives 5 and "Cell x" gives 0 + 1 = 1; in it "videoCell 4"
// gives 4.
int VideoBrowserController::SavedIndexOf(std::string_view cellName, std::string_view sceneName) {
    const bool downloads = sceneName == "DownloadBrowser";
    const std::string rest = CatalogText::ReplaceAll(cellName, downloads ? "videoCell " : "Cell ", "");
    std::string_view digits = CatalogText::Trim(rest);
    // from_chars accepts a minus sign but no plus, so a plus is taken off first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character it cannot use: "12a" would leave 12 in number, so
    // the end is checked too.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) number = 0;
    return downloads ? number : number + 1;
}

void VideoBrowserController::OnChangingScene() {
    if (!scroller || !scroller->container()) return;
    const Vector2 centre{Screen::width / 2.0f, Screen::height / 2.0f};
    GameObject* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    // Only cells: the list's padders stand for cells out of view and name no item.
    for (Transform* child : scroller->container()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy() || !go->GetComponent<ui::RecyclingCellView>()) continue;
        const auto at = ui::UIQuery::ScreenCenterOf(go);
        if (!at) continue;
        const float distance = std::hypot(at->x - centre.x, at->y - centre.y);
        // Strictly nearer, so of two cells at equal distance the earlier child wins.
        if (distance < best) {
            best = distance;
            closest = go;
        }
    }
    if (!closest) return;
    const int index = SavedIndexOf(closest->name(), SceneManager::GetActiveScene().name());
    if (BrowserManager* manager = BrowserManager::instance()) manager->SetBrowserIndex(gameObject()->name(), index);
}

void VideoBrowserController::ToggleDebugMode() {
    currentPath = currentPath == nonDebugPath ? debugPath : nonDebugPath;
    // Stored before the scene loads again, because a row with useStoredPath reads the key in its
    // Start.
    PlayerPrefs::SetString(kVideoPathKey, currentPath);
    PlayerPrefs::Save();
    SceneManager::LoadScene(kVideoBrowserScene);
}

}  // namespace app
