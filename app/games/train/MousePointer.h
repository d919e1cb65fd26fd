#pragma once
// MousePointer: an object that sits at the pointer's world position every frame. While a press
// that began in the world is held (carrying a piece or a passenger; not one on the lever or
// another control) and the camera is farther than `cameraDistance` (in x and y) from
// `cameraTarget`, the camera moves toward it by at most cameraSpeed × frame time, so carrying
// something toward the screen's edge looks further along the track.
// Thread: main thread only. Ownership: a component of its GameObject; camera and target by Ref.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace app {

class MousePointer : public engine::Behaviour {
public:
    float cameraDistance = 6.0f;
    float cameraSpeed = 4.0f;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Transform> cameraTarget;

    void Update() override;

private:
    bool pressInWorld_ = false;
};

}  // namespace app
