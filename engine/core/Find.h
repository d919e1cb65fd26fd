#pragma once
// Lookups of components over the loaded scenes, in scene order (active scene, then the
// persistent one; roots in creation order, children by sibling order).
// Thread: main thread only.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::Get().ForEachLive(
        [&](GameObject* go) {
            found = go->GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Get().ForEachLive(
        [&](GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

}  // namespace engine
