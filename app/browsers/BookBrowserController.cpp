#include "app/browsers/BookBrowserController.h"

#include "app/core/EventHandler.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace app {

void BookBrowserController::Start() {
    EventHandler::onReloadScroller.Subscribe(this, &BookBrowserController::OnReloadScroller);
    TakeNotices();
    _data = std::make_shared<std::vector<BookItemData>>();
    // The id first: the local store's listing reloads the row before the call returns.
    browserID = "_" + SceneManager::GetActiveScene().name() + "_OnlyBooks";
    if (BrowserManager* manager = BrowserManager::instance()) manager->AddBrowserInfo(browserID);
    if (!awsHandler) awsHandler = AWSHandler::instance();
    // The shared pointer goes along so that the listing fills the very list this row reads.
    if (awsHandler) (void)awsHandler->GetBookObjects(kListingPrefix, _data);
}

void BookBrowserController::OnDestroy() {
    EventHandler::onReloadScroller.Unsubscribe(this, &BookBrowserController::OnReloadScroller);
}

}  // namespace app
