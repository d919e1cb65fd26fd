#include "app/games/snowman/SnowPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace app {

Vector2 SnowPointer::ToWorld(Vector2 screen) {
    Camera* camera = Camera::main();
    if (!camera) return screen;
    const Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
    return {w.x, w.y};
}

SnowPointer SnowPointer::Read() {
    SnowPointer p;
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        p.fingerId = t.fingerId;
        p.screen = t.position;
        p.pressed = t.phase == TouchPhase::Began;
        p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.held = !p.released;
    } else {
        p.screen = Input::mousePosition();
        p.pressed = Input::GetMouseButtonDown(0);
        p.released = Input::GetMouseButtonUp(0);
        p.held = Input::GetMouseButton(0);
    }
    p.world = ToWorld(p.screen);
    return p;
}

float EffectPitch(float top) { return std::min(Random::Range(1.0f, top), std::nextafter(top, 1.0f)); }

Vector3 ParabolaPoint(Vector3 start, Vector3 end, float height, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    Vector3 p = start + (end - start) * c;
    p.y += 4.0f * height * t - 4.0f * height * t * t;
    return p;
}

}  // namespace app
