/*
 * Carries out the deletions and then disables the button, with each change of the button's state
 * passing through SetInteractable.
 */
#include "app/catalog/CacheHandler.h"

#include "app/catalog/DataManager.h"
#include "engine/core/Log.h"

using namespace engine;

namespace app {

void CacheHandler::Awake() {
    RegisterOperation("DeleteCache", [this] { DeleteCache(); });
}

// setButtonInteractable has to be wired before this runs, or the button misses its first state.
void CacheHandler::Start() { SetInteractable(DataManager::DirectoriesExists()); }

void CacheHandler::DeleteCache() {
    DataManager::DeleteCache();
    if (clearVideoCache) clearVideoCache();
    SetInteractable(false);
    Debug::Log("Deleted cache");
}

void CacheHandler::SetInteractable(bool value) {
    // Stored even when no callback is wired, so buttonInteractable() still answers.
    buttonInteractable_ = value;
    if (setButtonInteractable) setButtonInteractable(value);
}

}  // namespace app
