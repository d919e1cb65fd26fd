#pragma once
// MuteSwitchDetector: tells a parent why there is no sound when the device's hardware mute
// switch is on. The platform's native side sends the message OnMuteStateChanged with "true" or
// "false" (also reachable as the named operation "OnMuteStateChanged" through SendMessage); the
// detector raises onMuteSwitchChanged with it and shows muteInfoButton exactly while muted. The
// button opens the info panel (ShowInfo: anchored (0, 0)); CloseInfo moves it off screen to
// (0, -4048). Where the platform has no mute switch no message comes and isMuted stays false.
// A message that is neither "true" nor "false" (any case, spaces trimmed) is logged and ignored.
// Thread: main thread only.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace app {

class MuteSwitchDetector : public engine::Behaviour {
public:
    static constexpr engine::Vector2 kInfoHiddenPosition{0.0f, -4048.0f};

    bool isMuted() const { return isMuted_; }
    void ShowInfo();
    void CloseInfo();
    void OnMuteStateChanged(std::string_view message);

    void Awake() override;

    engine::Event<bool> onMuteSwitchChanged;
    engine::Ref<engine::ui::Button> muteInfoButton;    // scene content
    engine::Ref<engine::ui::RectTransform> infoScreen;  // scene content

private:
    void ShowButton(bool show);
    bool isMuted_ = false;
};

}  // namespace app
