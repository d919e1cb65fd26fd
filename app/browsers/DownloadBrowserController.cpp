#include "app/browsers/DownloadBrowserController.h"

#include "app/catalog/NetworkChecker.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingList.h"

using namespace engine;

namespace app {

void DownloadBrowserController::Start() {
    networkChecker = NetworkChecker::instance();
    DownloadedItemsRow::Start();
}

void DownloadBrowserController::ShowFound(bool any) {
    if (favoriteTitleDisplay) favoriteTitleDisplay->SetActive(any);
    if (scroller) scroller->gameObject()->SetActive(any);
}

}  // namespace app
