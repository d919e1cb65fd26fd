#include "app/games/animals/FoodSpawner.h"

#include <string>

#include "app/games/animals/FishFood.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace app {

void FoodSpawner::Update() {
    std::erase_if(spawnedFood, [](const Ref<FishFood>& f) { return !f; });
    if (!isStarted) return;
    timer_ += Time::deltaTime;
    if (timer_ < spawnInterval) return;
    timer_ -= spawnInterval;
    SpawnFood();
}

FishFood* FoodSpawner::SpawnFood() {
    if (foodPrefabs.empty() || spawnPoints.empty()) return nullptr;
    const auto& make = foodPrefabs[static_cast<size_t>(Random::RangeOf("AquariumFood", 0, static_cast<int>(foodPrefabs.size())))];
    const Vector3 at = spawnPoints[static_cast<size_t>(Random::RangeOf("AquariumFood", 0, static_cast<int>(spawnPoints.size())))];
    GameObject* go = make ? make() : nullptr;
    auto* food = go ? go->GetComponent<FishFood>() : nullptr;
    if (!food) return nullptr;
    go->transform()->SetPosition(at);
    spawnedFood.emplace_back(food);
    Debug::Log(std::string("FoodSpawner: ") + (food->isBad ? "bad" : "good") + " food at " + std::to_string(static_cast<int>(at.x)));
    return food;
}

}  // namespace app
