#pragma once
// DebugBrowseToggle: the developer control of a video browser scene that switches the row
// between the videos and the test videos (VideoBrowserController::ToggleDebugMode). It takes
// two steps, so that a child's stray tap does nothing: the first tap arms it (it punches), a
// second one within kArmedSeconds switches.
// Thread: main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

namespace app {

class VideoBrowserController;

class DebugBrowseToggle : public engine::Behaviour {
public:
    static constexpr double kArmedSeconds = 2.0;

    engine::Ref<engine::ui::Button> button;
    engine::Ref<VideoBrowserController> controller;  // the scene's row when not set

    void Press();

    void Start() override;

private:
    double armedAt_ = -1.0;
};

}  // namespace app
