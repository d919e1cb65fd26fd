#pragma once
// CameraFollower: keeps the camera with the train. After every frame (LateUpdate) it moves
// toward (target x + offset x, target y + offset y, its own z + offset z) by the fraction
// speed × frame time; JumpToTarget puts it there at once (after the tunnel's loop).
// Thread: main thread only. Ownership: a component of the camera's object; the target by Ref.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace app {

class CameraFollower : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> cameraTarget;
    float speed = 2.0f;
    engine::Vector3 offset;

    void LateUpdate() override;
    void JumpToTarget();

private:
    engine::Vector3 Goal() const;
};

}  // namespace app
