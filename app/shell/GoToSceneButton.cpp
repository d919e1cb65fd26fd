#include "app/shell/GoToSceneButton.h"

#include "app/core/EventHandler.h"

namespace app {

void GoToSceneButton::GoToScene() { EventHandler::OnLoadScene(sceneToGoTo); }

}  // namespace app
