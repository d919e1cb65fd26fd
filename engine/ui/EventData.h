#pragma once
// The records the EventSystem hands to event handlers.
//   RaycastResult     one thing under a screen point (topmost first in a result list)
//   PointerEventData  one pointer (the mouse, id -1, or a finger, id = fingerId) across frames:
//                     where it is and was pressed, what it pressed / drags / hovers, and whether
//                     a release would still be a click.
// Objects are held as Ref<GameObject>: they read null once destroyed.
// Thread: main thread only.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0;
    int priority = 0;      // modules: screen UI above world objects
    int sortingOrder = 0;  // the canvas's
    int depth = 0;         // drawing order within the canvas: higher is on top
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class InputButton { Left, Right, Middle };

class PointerEventData {
public:
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;  // since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;

    Ref<GameObject> pointerEnter;     // the object hovered (under the pointer)
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object actually under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // the drag handler found at the press
    std::vector<Ref<GameObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last press

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace engine::ui
