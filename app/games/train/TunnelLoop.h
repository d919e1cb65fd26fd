#pragma once
// TunnelLoop: the tunnel's far end. When the locomotive enters its trigger it comes out at
// `loopPosition` (x and y; its z stays), carts and passengers with it, and the camera follower
// jumps to it at once, so the ride goes round and round.
// Thread: main thread only. Ownership: a component of its GameObject (with a trigger collider).
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/ContactReceiver2D.h"

namespace app {

class TunnelLoop : public engine::Behaviour, public engine::ContactReceiver2D {
public:
    engine::Vector3 loopPosition;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace app
