#pragma once
// LockButton: a button that shows one of two pictures and swaps them on every tap (Toggle is
// bound to the button's tap in the scene, next to the operation the lock stands for).
// `lockIndex` starts at 0; it keeps no state beyond its scene. Show(index) lets the owner put
// the picture that matches a state it knows (the downloads page's deletion lock).
// Thread: main thread only.
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace app {

class LockButton : public engine::Behaviour {
public:
    std::array<std::shared_ptr<engine::Sprite>, 2> lockSprites;
    int lockIndex = 0;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> image;

    void Toggle();
    void Show(int index);

    void Start() override;
};

}  // namespace app
