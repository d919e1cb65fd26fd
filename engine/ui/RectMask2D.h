#pragma once
// RectMask2D: clips everything drawn below its object (and touches on it) to its rect — what
// scroll views use to hide the content outside their viewport. Masks nest by intersection.
// The rect is taken axis-aligned in screen pixels (a rotated mask clips to its bounding box).
// Thread: main thread only.
#include "engine/math/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectMask2D : public UIBehaviour {
public:
    // The clip area in screen pixels.
    Rect screenRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint) const { return screenRect().Contains(screenPoint); }
};

}  // namespace engine::ui
