#include "app/scenes/SceneRegistry.h"

#include "app/scenes/SceneBuilders.h"
#include "engine/core/SceneManager.h"

namespace app {

void RegisterScenes() {
    using engine::SceneManager;
    SceneManager::RegisterScene(kFirstLogoScene, BuildLogoScene1);
    SceneManager::RegisterScene(kSecondLogoScene, BuildLogoScene2);
    SceneManager::RegisterScene(kHomeScene, BuildHomePlaceholder);
}

}  // namespace app
