#pragma once
// UIQuery: what automation (and tests) ask about objects on screen.
//   ScreenCenterOf  where to tap an object, in screen pixels from the bottom-left: the centre of
//                   its rect under a canvas; for a world object the main camera's projection of
//                   its sprite's bounds centre, or of bounds a registered provider knows (the
//                   physics module adds colliders); else of its position. Null when there is no
//                   answer (a world object and no camera).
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
    static std::optional<std::string> ShownText(GameObject* go);

    using BoundsProvider = std::function<std::optional<Bounds>(GameObject*)>;
    using TextProvider = std::function<std::optional<std::string>(GameObject*)>;
    static int AddBoundsProvider(BoundsProvider provider);
    static int AddTextProvider(TextProvider provider);
    static void RemoveProvider(int id);
};

}  // namespace engine::ui
