#pragma once
// SelectionMark: the highlight of a tool or colour button — the image of its child object named
// "Selection" — and the button's own picture, shared by the painting studio's buttons.
// Thread: main thread.
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace app {

class SelectionMark {
public:
    static constexpr const char* kName = "Selection";

    // The "Selection" child's image (null when the button has none).
    static engine::ui::Image* Find(engine::GameObject* button);
    static void Show(const engine::Ref<engine::ui::Image>& mark, bool shown);
    // The first image among the button's children that is not its highlight.
    static engine::ui::Image* FirstChildImage(engine::GameObject* button);
};

}  // namespace app
