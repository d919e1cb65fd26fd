#pragma once
// CanvasFill: the fill tool of a drawing surface, kept apart from any one scene. A fill at a
// world point colours the colourable part under it (an object tagged "ColoringObject" with a 2D
// collider and a sprite), or else the background (the camera's clear colour).
// Thread: main thread.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace app {

class CanvasFill {
public:
    static constexpr const char* kColoringTag = "ColoringObject";

    enum class Filled { Nothing, Part, Background };

    // What lies under the point: a part, another collider (also the background), or nothing.
    enum class Under { Nothing, Part, OtherCollider };
    static Under HitAt(engine::Vector2 worldPoint);

    // Colours what lies under the point. `backgroundWhenEmpty`: whether a point over no collider
    // at all fills the background (the caller says no over its controls).
    static Filled FillAt(engine::Vector2 worldPoint, engine::Color colour, engine::Camera* background,
                         bool backgroundWhenEmpty);
};

}  // namespace app
