/*
 * Finds a scene's top-level objects by scanning the whole World, leaving out those already waiting
 * to be destroyed.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : World::Get().objects())
        if (go->scene() == this && !go->transform()->parent() && !go->IsDestroyPending()) roots.push_back(go.get());
    return roots;
}

}  // namespace engine
