#include "app/shell/BackButton.h"

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/shell/SceneHistory.h"
#include "app/shell/TransitionManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"

namespace app {

void BackButton::Awake() {
    UIControl::Awake();
    brandName = DataManager::brandName;
}

void BackButton::GoBack() {
    // A second press while the screen goes dark would walk the history twice.
    if (TransitionManager::SceneChangeUnderway()) return;
    DataManager::brandName = brandName;
    if (quitApplication) {
        engine::Application::Quit();
        return;
    }
    if (auto target = SceneHistory::StepBack(engine::SceneManager::GetActiveScene().name())) {
        EventHandler::OnLoadScene(*target);
    } else if (!sceneToLoad.empty()) {
        EventHandler::OnLoadScene(sceneToLoad);
    } else {
        engine::Debug::LogWarning("BackButton: nowhere to go back to");
        return;
    }
    EventHandler::OnPlaySoundByString(kClickSound);
}

}  // namespace app
