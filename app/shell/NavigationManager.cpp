#include "app/shell/NavigationManager.h"

#include <string>

#include "app/core/EventHandler.h"
#include "app/shell/TransitionManager.h"
#include "engine/core/SceneManager.h"

namespace app {

void NavigationManager::Load(const std::string& scene) {
    if (auto* transitions = TransitionManager::instance())
        transitions->LoadScene(scene);
    else
        EventHandler::OnLoadScene(scene);
}

void NavigationManager::ReloadScene() { Load(engine::SceneManager::GetActiveScene().name()); }
void NavigationManager::GoToDownloads() { Load("DownloadBrowser"); }

}  // namespace app
