#include "app/games/train/CameraFollower.h"

#include "engine/core/Time.h"

using namespace engine;

namespace app {

Vector3 CameraFollower::Goal() const {
    const Vector3 t = cameraTarget->position();
    const Vector3 p = transform()->position();
    return {t.x + offset.x, t.y + offset.y, p.z + offset.z};
}

void CameraFollower::LateUpdate() {
    if (!cameraTarget) return;
    const Vector3 p = transform()->position();
    transform()->SetPosition(p + (Goal() - p) * (speed * Time::deltaTime));
}

void CameraFollower::JumpToTarget() {
    if (cameraTarget) transform()->SetPosition(Goal());
}

}  // namespace app
