#pragma once
// CacheHandler: the settings screen's "delete stored content" control. When it starts, its
// button is enabled only if the content tree exists; pressing it deletes the cached content and
// every preference (DataManager::DeleteCache), empties the video cache, disables the button and
// logs "Deleted cache".
// The button and the video cache are other components: the scene wires `setButtonInteractable`
// to the button and `clearVideoCache` to the video cache's ClearCache; the button's click calls
// DeleteCache (also reachable by the operation name "DeleteCache").
// Thread: main thread only.
#include <functional>

#include "engine/core/Behaviour.h"

namespace app {

class CacheHandler : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;

    void DeleteCache();
    bool buttonInteractable() const { return buttonInteractable_; }

    std::function<void(bool)> setButtonInteractable;
    std::function<void()> clearVideoCache;

private:
    void SetInteractable(bool value);
    bool buttonInteractable_ = true;
};

}  // namespace app
