/*
 * Marks its game object at Start to survive scene loads.
 */
#include "app/shell/PreloadTumsarna.h"

#include "engine/core/SceneManager.h"

namespace app {

void PreloadTumsarna::Start() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

}  // namespace app
