#pragma once
// Registers every scene builder with the SceneManager, in build order (index 0 first).

namespace app {
void RegisterScenes();
}  // namespace app
