/*
 * Makes a button switch the video row only on two taps in quick succession, with armedAt_ carrying
 * the first tap's time over to the second.
 */
#include "app/browsers/DebugBrowseToggle.h"

#include "app/browsers/VideoBrowserController.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace app {

void DebugBrowseToggle::Start() {
    if (!button) button = GetComponent<ui::Button>();
    if (button) {
        button->onClick.Add(this, [self = Ref<DebugBrowseToggle>(this)] {
            if (self) self->Press();
        });
    }
}

void DebugBrowseToggle::Press() {
    const double now = Time::realtimeD;
    // A negative time means not armed. After a tap at 10.0 s, one at 12.0 still switches, while
    // one at 12.1 arms again.
    if (armedAt_ < 0 || now - armedAt_ > kArmedSeconds) {
        armedAt_ = now;
        DOPunchScale(transform(), {0.15f, 0.15f, 0.15f}, 0.3f);
        return;
    }
    // Disarmed before the look-up, so a failed search also needs two new taps.
    armedAt_ = -1.0;
    if (!controller) controller = FindObjectOfType<VideoBrowserController>();
    if (!controller) {
        Debug::LogWarning("No video row to switch");
        return;
    }
    Debug::Log("Developer browse mode: " + std::string(controller->currentPath == controller->nonDebugPath ? "on" : "off"));
    controller->ToggleDebugMode();
}

}  // namespace app
