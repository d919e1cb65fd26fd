#pragma once
// MonsterSlot: one place where a puzzle piece lies when the game starts. The handler scatters
// the pieces over the free slots; `isOccupied` says a piece was put here. Its picture (a marker
// for whoever lays out the scene) is hidden when it wakes.
// Thread: main thread only.
#include "engine/core/Behaviour.h"

namespace app {

class MonsterSlot : public engine::Behaviour {
public:
    bool isOccupied = false;

    void Awake() override;
};

}  // namespace app
