/*
 * Edits a minute count and publishes it to DataManager's static lock fields when the timer is
 * armed. Those fields, not this component, hold the armed state: Start rebuilds the display from
 * them and ToggleTimer chooses its branch by them. Changing the minutes while armed alters only
 * the display; the lock keeps its values until it is cancelled and set again.
 */
#include "app/tracking/AppTimeSetter.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/catalog/DataManager.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

void AppTimeSetter::Awake() {
    // By name too, so a scene's buttons and messages can reach them.
    RegisterOperation("IncreaseTime", [this] { IncreaseTime(); });
    RegisterOperation("DecreaseTime", [this] { DecreaseTime(); });
    RegisterOperation("ToggleTimer", [this] { ToggleTimer(); });
}

void AppTimeSetter::Start() {
    if (DataManager::timeLockOn) {
        ShowBorder(1);
        ShowButtonText("Cancel");
        // The armed minutes, so that cancelling shows (and a new start arms) a real choice
        // instead of the 0 the control would otherwise hold.
        currentMinutes = std::max(DataManager::timeInMinutes, kMinMinutes);
        ShowMinutes();
        return;
    }
    // Starts at 29 so that IncreaseTime both brings the count to 30 and displays it.
    currentMinutes = kStartMinutes - 1;
    IncreaseTime();
}

void AppTimeSetter::IncreaseTime() {
    // The count stays at the 32-bit maximum, because incrementing past it would be signed
    // overflow.
    if (currentMinutes < std::numeric_limits<std::int32_t>::max()) ++currentMinutes;
    ShowMinutes();
}

void AppTimeSetter::DecreaseTime() {
    currentMinutes = std::max(currentMinutes - 1, kMinMinutes);
    ShowMinutes();
}

void AppTimeSetter::ToggleTimer() {
    if (DataManager::timeLockOn) CancelTimer();
    else SetTimer();
}

void AppTimeSetter::SetTimer() {
    currentMinutes = std::max(currentMinutes, kMinMinutes);
    ShowBorder(1);
    DataManager::timeLockOn = true;
    DataManager::timeInMinutes = currentMinutes;
    // The deadline is in seconds on the realtime clock: arming 30 minutes at 100 s gives 100 +
    // 1800 = 1900.
    DataManager::timeToLock = static_cast<float>(Time::realtimeD + static_cast<double>(currentMinutes) * 60.0);
    ShowButtonText("Cancel");
}

void AppTimeSetter::CancelTimer() {
    ShowBorder(0);
    DataManager::timeLockOn = false;
    DataManager::timeToLock = 0;
    DataManager::timeInMinutes = 0;
    // currentMinutes is not reset, so the cancelled choice stays on display, ready to be armed
    // again.
    ShowMinutes();
    ShowButtonText("start timer");
}

void AppTimeSetter::ShowMinutes() {
    currentMinutes = std::max(currentMinutes, kMinMinutes);
    if (timeDisplay) timeDisplay->SetText(std::to_string(currentMinutes));
}

void AppTimeSetter::ShowBorder(int index) {
    // The index is not checked, so callers must pass 0 or 1; with no sprite for that state the
    // border keeps its current one.
    if (borderImage && timerBorder[index]) borderImage->sprite = timerBorder[index];
}

void AppTimeSetter::ShowButtonText(const char* text) {
    if (buttonText) buttonText->SetText(text);
}

}  // namespace app
