#include "app/games/train/MousePointer.h"

#include <algorithm>

#include "app/games/train/TrainWorld.h"
#include "engine/core/Time.h"

using namespace engine;

namespace app {

void MousePointer::Update() {
    const Vector2 p = train::PointerWorldPosition();
    const float z = transform()->position().z;
    transform()->SetPosition({p.x, p.y, z});
    if (train::PointerPressedInWorld()) pressInWorld_ = true;
    if (!train::PointerHeld()) pressInWorld_ = false;
    if (!pressInWorld_ || !cameraTransform || !cameraTarget) return;
    const Vector3 cam = cameraTransform->position();
    const Vector3 target = cameraTarget->position();
    const Vector2 toward{target.x - cam.x, target.y - cam.y};
    const float distance = toward.magnitude();
    if (distance <= cameraDistance) return;
    const float step = std::min(distance - cameraDistance, cameraSpeed * Time::deltaTime);
    const Vector2 d = toward * (step / distance);
    cameraTransform->SetPosition({cam.x + d.x, cam.y + d.y, cam.z});
}

}  // namespace app
