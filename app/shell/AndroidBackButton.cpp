#include "app/shell/AndroidBackButton.h"

#include "app/catalog/DataManager.h"
#include "app/shell/TransitionManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

using namespace engine;

namespace app {

void AndroidBackButton::QuitApplication() {
    Debug::Log(kQuitLog);
    Application::Quit();
}

void AndroidBackButton::Update() {
    if (!invokeEvent || !Input::GetKeyDown(KeyCode::Escape)) return;
    if (DataManager::timeLockShowing) return;  // the screen-time lock holds the back key
    if (TransitionManager::SceneChangeUnderway()) return;  // the screen is already on its way
    const auto actions = _onEscapeClicked;  // an action may change the list
    for (const auto& action : actions)
        if (action) action();
}

}  // namespace app
