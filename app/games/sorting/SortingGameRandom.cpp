#include "app/games/sorting/SortingGameRandom.h"

#include "app/catalog/DataManager.h"
#include "engine/core/Random.h"

namespace app {

void SortingGameRandom::Awake() {
    DataManager::currentTumsare = engine::Random::RangeOf("SortingGameRandom", 0, kCharacterCount);
}

}  // namespace app
