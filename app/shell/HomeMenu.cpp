#include "app/shell/HomeMenu.h"

#include <cmath>
#include <string>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/shell/MenuButton.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

void HomeMenu::Start() {
    // A button assigned beforehand is kept; the search runs only when there is none.
    if (!menuButton) menuButton = FindObjectOfType<MenuButton>();
    DataManager::InitilizeAnalytics();
    ShowActivityView();
    // The count decides how many TV playlists the television mode picks from; the task runs on
    // by itself.
    if (auto* loader = AWSHandler::instance()) (void)loader->GetNrOfPlaylists(kPlaylistFolder);
}

void HomeMenu::ShowActivityView() {
    if (activityView) {
        activityView->gameObject()->SetActive(true);
        activityView->SetAnchoredPosition({0, 0});
    }
    if (content) {
        const Vector2 p = DataManager::scrollRectPosition;
        content->SetAnchoredPosition(p);
        // Rounding affects the log only: an offset of -340.6 is logged as -341 but applied
        // unrounded.
        Debug::Log("Scroll position restored: (" + std::to_string(std::lround(p.x)) + ", " +
                   std::to_string(std::lround(p.y)) + ")");
    }
    DataManager::mainMenuOpen = true;
}

void HomeMenu::GoToDownloads() {
    // Set before the raise, because the hub runs its load handlers inside that call and they must
    // already see the flag.
    DataManager::downloadBrowserLocked = true;
    EventHandler::OnLoadScene("DownloadedBrowser");
}

}  // namespace app
