#pragma once
// Frog: the sorting game's frog (FarmAnimal). It faces +x while its x scale is positive and
// jumps 2 units at a time. Landing: the animator's "land", a jump and a croak. Tapped: its jump
// stops, "FrogJump" fires (whose clip calls MoveRight) and it croaks.
// Thread: main thread.
#include "app/games/animals/FarmAnimal.h"

namespace app {

class Frog : public FarmAnimal {
public:
    static constexpr float kJumpLength = 2.0f;

    float Facing() const override;
    float JumpLength() const override { return kJumpLength; }
    void OnClickedOn();

    void Awake() override;

protected:
    void Landed() override;
};

}  // namespace app
