/*
 * Steps back through the shared scene history and reports the load and the click sound through the
 * EventHandler hub. The brand is written back first, so it is already in place when load handlers
 * run.
 */
#include "app/shell/BackButton.h"

#include "app/catalog/DataManager.h"
#include "app/shell/EventHandler.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace app {

void BackButton::Awake() {
    UIControl::Awake();
    brandName = DataManager::brandName;
}

void BackButton::GoBack() {
    DataManager::brandName = brandName;
    if (quitApplication) {
        engine::Application::Quit();
        return;
    }
    auto& history = DataManager::lastlevelList;
    if (history && history->size() >= 2) {
        // With a history of A, B, C the index is 3 - 2 = 1, so B is requested; the last entry is
        // popped only after the load handlers have returned.
        EventHandler::OnLoadScene((*history)[history->size() - 2]);
        history->pop_back();
    } else if (!sceneToLoad.empty()) {
        EventHandler::OnLoadScene(sceneToLoad);
    } else {
        engine::Debug::LogWarning("BackButton: nowhere to go back to");
        return;
    }
    EventHandler::OnPlaySoundByString(kClickSound);
}

}  // namespace app
