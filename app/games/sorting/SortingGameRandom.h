#pragma once
// SortingGameRandom: placed in a scene the child passes before the sorting game; when it wakes
// it picks the character the game shows first (DataManager::currentTumsare, uniformly 0..5).
// Thread: main thread.
#include "engine/core/Behaviour.h"

namespace app {

class SortingGameRandom : public engine::Behaviour {
public:
    static constexpr int kCharacterCount = 6;
    void Awake() override;
};

}  // namespace app
