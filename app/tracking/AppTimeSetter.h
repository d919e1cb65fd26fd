#pragma once
// AppTimeSetter: the screen-time timer control of the settings — a number of minutes with a
// plus and a minus button and a start/cancel button that arms or disarms the screen-time lock
// (DataManager::timeLockOn, timeInMinutes, timeToLock; the lock itself watches those).
// - Start: with the lock armed, shows the armed border and "Cancel", and the chosen minutes;
//   otherwise 30 minutes.
// - The minutes never go below 1 (DecreaseTime stops there, and a value set below 1 by the
//   scene is raised to 1 before it is shown or armed), so no lock of 0 minutes can be armed.
// - The texts "Cancel" and "start timer" are the control's own words.
// The scene binds its buttons to IncreaseTime, DecreaseTime and ToggleTimer.
// Thread: main thread only. Holds its texts and border image weakly (Ref), shares its sprites.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class AppTimeSetter : public engine::Behaviour {
public:
    std::int32_t currentMinutes = 0;
    engine::Ref<engine::ui::Text> timeDisplay;
    engine::Ref<engine::ui::Text> buttonText;
    engine::Ref<engine::ui::Image> borderImage;
    // 0: idle, 1: armed.
    std::array<std::shared_ptr<engine::Sprite>, 2> timerBorder;

    static constexpr std::int32_t kStartMinutes = 30;
    static constexpr std::int32_t kMinMinutes = 1;

    void Awake() override;
    void Start() override;

    void IncreaseTime();
    void DecreaseTime();
    void ToggleTimer();
    void SetTimer();
    void CancelTimer();

private:
    void ShowMinutes();
    void ShowBorder(int index);
    void ShowButtonText(const char* text);
};

}  // namespace app
