#pragma once
// RepairTrigger: a gap in the track, a trigger over where the missing piece belongs. It becomes
// `placed` (and stays so) once a placed rail piece stays inside it: the piece covers the gap's
// middle and is at least as long as the gap (a short piece in a long gap leaves a hole, so it
// does not count). The piece that mends it becomes fixed track; the stop signs guarding the
// gap hear of it (StopSign::OnRailRepaired).
// Thread: main thread only. Ownership: a component of its GameObject (with a trigger
// BoxCollider2D of the gap's size).
#include "engine/core/Behaviour.h"
#include "engine/physics/ContactReceiver2D.h"

namespace app {

class RepairTrigger : public engine::Behaviour, public engine::ContactReceiver2D {
public:
    bool placed = false;

    void OnTriggerStay2D(engine::Collider2D* other) override;
};

}  // namespace app
