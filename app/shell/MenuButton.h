#pragma once
// MenuButton: the home screen's corner button between the two faces. Showing the menu icon it
// turns slowly (-12 degrees a second about the axis facing the viewer); showing the TV icon it
// stands upright and gives a small bounce (a punch of its scale by 0.1 for 1 s) every
// `bounceInterval` seconds. The icon is shown by the Image on its object.
// Thread: main thread only.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace app {

class MenuButton : public engine::Behaviour {
public:
    static constexpr float kSpinDegreesPerSecond = -12.0f;
    static constexpr float kBounceSeconds = 1.0f;

    std::shared_ptr<engine::Sprite> tvIcon;
    std::shared_ptr<engine::Sprite> menuIcon;
    bool isTvIcon = false;
    float bounceInterval = 3.0f;
    float bounceTimer = 3.0f;
    engine::Ref<engine::ui::Image> image;  // its own Image when not set

    void ChangeToMenuIcon();
    void ChangeToTvIcon();

    void Awake() override;
    void Update() override;
};

}  // namespace app
