#pragma once
// Templates ("prefabs") are builder functions that create an object tree under a parent.
// Instantiate runs one as a build: Awake of the whole tree comes after it is complete.
// Thread: main thread only.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

using Prefab = std::function<GameObject*(Transform* parent)>;

inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    if (!prefab) return nullptr;
    World& world = World::Get();
    Scene* scene = parent ? parent->gameObject()->scene() : nullptr;
    world.BeginBuild(scene);
    GameObject* root = prefab(parent);
    world.EndBuild();
    return root;
}

}  // namespace engine
