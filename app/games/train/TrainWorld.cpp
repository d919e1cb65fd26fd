#include "app/games/train/TrainWorld.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace app::train {

bool PointerPressedInWorld() {
    if (!Input::GetMouseButtonDown(0)) return false;
    auto* events = ui::EventSystem::current();
    return !(events && events->IsPointerOverGameObject());
}

bool PointerHeld() { return Input::GetMouseButton(0); }

bool PointerReleased() { return Input::GetMouseButtonUp(0); }

Vector2 PointerWorldPosition() {
    Camera* cam = Camera::main();
    if (!cam) return {};
    const Vector2 screen = Input::mousePosition();
    const float depth = -cam->transform()->position().z;
    const Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
    return {world.x, world.y};
}

}  // namespace app::train
