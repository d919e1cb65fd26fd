#pragma once
// FoodSpawner: while `isStarted`, every `spawnInterval` seconds it builds a random one of
// `foodPrefabs` at a random one of `spawnPoints` and lists it in `spawnedFood` (removed food
// drops out of the list). Log line: "FoodSpawner: <good|bad> food at <x>".
// Thread: main thread. Ownership: the food belongs to the scene; the list holds Refs.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace app {

class FishFood;

class FoodSpawner : public engine::Behaviour {
public:
    float spawnInterval = 2.0f;
    std::vector<engine::Vector3> spawnPoints;
    std::vector<std::function<engine::GameObject*()>> foodPrefabs;
    bool isStarted = false;
    std::vector<engine::Ref<FishFood>> spawnedFood;

    FishFood* SpawnFood();
    void Update() override;

private:
    float timer_ = 0;
};

}  // namespace app
