#pragma once
// UIQuery: what automation (and tests) ask about objects on screen.
//   ScreenCenterOf  where to tap an object, in screen pixels from the bottom-left: the centre of
//                   its rect under a canvas; for a world object the main camera's projection of
//                   its sprite's bounds centre, or of bounds a registered provider knows (the
//                   physics module adds colliders); else of its position. Null when there is no
//                   answer (a world object and no camera).
//   TapMiss         why a finger at `point` (screen pixels, bottom-left) would not reach `go`, or
//                   nothing when it would: the topmost thing a pointer there hits, as the event
//                   system's raycasters see it, must be `go` or one of its children. When the
//                   point misses, other points of the object's rect are tried (nearest the
//                   centre first; a finger presses the part that shows) and `point` moves to the
//                   first that reaches it. When none does, the reason at the centre is given: the
//                   reason names it: "inactive", "off screen", "covered by '<path>'", "it takes
//                   no touches there; a finger would press '<path>'", or (for an object under a
//                   canvas) "nothing there takes touches". A world object that no
//                   raycaster reports is reached when its point is on screen and uncovered.
//   ShownText       the text an object shows: its own Text, else the first active Text below it
//                   (a button's label), tags removed; registered providers may answer for other
//                   text components.
// Thread: main thread only.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class UIQuery {
public:
    static std::optional<Vector2> ScreenCenterOf(GameObject* go);
    static std::optional<std::string> TapMiss(GameObject* go, Vector2& point);
    static std::optional<std::string> ShownText(GameObject* go);
    // "Canvas/Panel/Button": an object's path from its root, for messages.
    static std::string PathOf(const GameObject* go);

    using BoundsProvider = std::function<std::optional<Bounds>(GameObject*)>;
    using TextProvider = std::function<std::optional<std::string>(GameObject*)>;
    static int AddBoundsProvider(BoundsProvider provider);
    static int AddTextProvider(TextProvider provider);
    static void RemoveProvider(int id);
};

}  // namespace engine::ui
