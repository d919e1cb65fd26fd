/*
 * Copies the active scene's name into a static field, independent of this component's lifetime.
 */
#include "app/shell/TransitionSetter.h"

#include "app/catalog/DataManager.h"
#include "engine/core/SceneManager.h"

namespace app {

void TransitionSetter::SetLastScene() { DataManager::lastScene = engine::SceneManager::GetActiveScene().name(); }

}  // namespace app
