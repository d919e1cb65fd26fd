#pragma once
// Chicken: the sorting game's hen (FarmAnimal). Its picture faces left, so it jumps toward -x
// while its x scale is positive, `jumpLength` far. Landing: it walks and clucks. A walk sets
// the animator's "iswalking" for a whole number of seconds drawn from 3..5 and moves it along
// x at `walkSpeed` the way it faces (turning round when it walks out of the screen). After a
// jump it walks again with probability 49 in 100. Tapped: it clucks, stops walking and
// jumping, clears "iswalking" and fires "jump" (whose clip calls MoveRight).
// Thread: main thread.
#include "app/games/animals/FarmAnimal.h"
#include "engine/core/Routine.h"

namespace app {

class Chicken : public FarmAnimal {
public:
    float jumpLength = 1.0f;
    float walkSpeed = 1.0f;
    bool isWalking = false;

    float Facing() const override;
    float JumpLength() const override { return jumpLength; }
    void StartWalk();
    void OnClickedOn();

    void Awake() override;

protected:
    void Landed() override;
    void JumpEnded() override;

private:
    engine::Routine Walk();
};

}  // namespace app
