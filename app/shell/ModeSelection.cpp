#include "app/shell/ModeSelection.h"

#include "app/catalog/AWSHandler.h"
#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/shell/HomeMenu.h"

namespace app {

void ModeSelection::Start() {
    if (!awsHandler) awsHandler = AWSHandler::instance();
    if (awsHandler) (void)awsHandler->GetNrOfPlaylists(HomeMenu::kPlaylistFolder);
}

void ModeSelection::OpenHomeScreen() {
    DataManager::mainMenuOpen = true;
    EventHandler::OnLoadScene("Home");
}

void ModeSelection::OpenTVScreen() {
    DataManager::mainMenuOpen = false;
    EventHandler::OnLoadScene("Home");
}

}  // namespace app
