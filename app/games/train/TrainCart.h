#pragma once
// TrainCart: a cart behind the locomotive (a child of it). Each frame it sits on the track
// below it (like the locomotive) and its local x glides back to where the scene put it by the
// fraction min(1, 4 × frame time). Its seats are `cartSlots`; a seat is taken while it has a
// child (the passenger sitting there).
// Thread: main thread only. Ownership: a component of its GameObject; seats are its children.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace app {

class TrainCart : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> cartSlots;
    float trackOffset = 0;

    void Awake() override;
    void Update() override;
    engine::Vector3 startLocalPosition() const { return startLocalPosition_; }
    // The nearest free seat within `reach` of a world point, or null.
    engine::Transform* FreeSeatNear(engine::Vector2 point, float reach, float* distance) const;

private:
    engine::Vector3 startLocalPosition_;
};

}  // namespace app
