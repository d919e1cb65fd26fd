#pragma once
// RectTransformUtility: screen points against RectTransforms of screen-space canvases (whose
// world space is screen pixels). A rect turned out of the screen plane is met where the view
// ray crosses its plane.
// Thread: main thread only.
#include <optional>

#include "engine/math/Vector.h"

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
public:
    // The point in the rect's local space (same units as rect()), or null when the rect is seen
    // edge-on.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
};

}  // namespace engine::ui
