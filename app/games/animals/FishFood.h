#pragma once
// FishFood: a bit of food sinking through the aquarium at `sinkSpeed` units a second, with a
// trigger collider. Touching a fish (a collider with a FishController on it or above it) it
// feeds it (Grow) or, being bad, hurts it (Hit), and is removed; once below y = -8 it is removed.
// Thread: main thread.
#include "engine/core/Behaviour.h"
#include "engine/physics/ContactReceiver2D.h"

namespace app {

class FishFood : public engine::Behaviour, public engine::ContactReceiver2D {
public:
    static constexpr float kBottom = -8.0f;
    bool isBad = false;
    float sinkSpeed = 1.0f;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool eaten_ = false;
};

}  // namespace app
