#include "app/browsers/MusicBrowserController.h"

#include "app/core/EventHandler.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace app {

void MusicBrowserController::Start() {
    EventHandler::onReloadScroller.Subscribe(this, &MusicBrowserController::OnReloadScroller);
    TakeNotices();
    // Shared with the loader, which fills this same vector.
    _data = std::make_shared<std::vector<MusicItemData>>();
    // The id first: the local store's listing reloads the row before the call returns.
    browserID = "_" + SceneManager::GetActiveScene().name() + "_OnlyMusic";
    if (BrowserManager* manager = BrowserManager::instance()) manager->AddBrowserInfo(browserID);
    if (!awsHandler) awsHandler = AWSHandler::instance();
    if (awsHandler) (void)awsHandler->GetMusicObjects(kListingPrefix, _data);
}

void MusicBrowserController::OnDestroy() {
    EventHandler::onReloadScroller.Unsubscribe(this, &MusicBrowserController::OnReloadScroller);
}

}  // namespace app
