#include "app/scenes/SceneRegistry.h"

#include "app/scenes/PlaceholderScenes.h"
#include "engine/core/SceneManager.h"

namespace app {

void RegisterScenes() {
    using engine::SceneManager;
    SceneManager::RegisterScene("Start", BuildPlaceholderStart);
    SceneManager::RegisterScene("Second", BuildPlaceholderSecond);
}

}  // namespace app
