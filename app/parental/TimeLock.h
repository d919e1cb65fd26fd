#pragma once
// TimeLock: the screen-time lock, one for the run of the app. Armed (DataManager::timeLockOn,
// timeToLock = the real-time clock when it falls due; Arm() does both), it watches the engine's
// unscaled real-time clock every frame — time in the background counts too — and in the first
// frame that reaches timeToLock it covers the app with the lock screen (`lockScreenTemplate`),
// disarms (timeLockOn false, timeToLock 0), marks DataManager::timeLockShowing, pauses the video
// controls found in the scene (IVideoControls, none: nothing is paused) and raises
// OnTimeLockActivated once.
// The lock screen's unlock control (ShowCalculator) asks the lock's own child lock, which lives
// on this object as long as the lock and answers only this call. Its right answer raises
// OnCalculatorCorrect; then the lock screen goes, the lock is disarmed and the child lock closes.
// - One for the run: at start any other TimeLock's object is destroyed (the newcomer stays)
//   and this object is kept across scene loads; a newcomer that finds the lock screen up puts
//   its own up at once, so replacing the lock never frees the app.
// - The lock screen sits on this object's overlay canvas, above every scene and scene fade.
// - While the lock screen is up the lock holds the back key (under its own child lock, which
//   takes it while asking), and scenes' back buttons ignore it.
// - Logs "Screen time is up: the app is locked" and "Screen-time lock unlocked" (for scripts).
// - timeToLock is a float; the due check allows kDueTolerance for its rounding, far below a frame.
// Thread: main thread only.
#include <cstdint>

#include "app/shell/IAndroidBackButtonHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace app {

class ChildLock;

class TimeLock : public engine::Behaviour, public IAndroidBackButtonHandler {
public:
    static constexpr double kDueTolerance = 1e-4;
    static constexpr const char* kObjectName = "TimeLock";
    static constexpr const char* kUnlockButtonName = "UnlockButton";

    engine::Prefab lockScreenTemplate;  // TimeLock::LockScreen when empty
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<ChildLock> childLock;
    engine::Ref<engine::ui::Button> unlockButton;  // the shown lock screen's unlock control

    static TimeLock* instance();
    // What the screen-time controls do: arm for `minutes` from now, or disarm.
    static void Arm(std::int32_t minutes);
    static void Disarm();

    void ShowCalculator();
    void OnCalculatorCorrect();
    // Under the lock screen the back key leads nowhere (not to a scene's back, not out of the
    // app); only the lock's own question, when open, takes it.
    void HandleAndroidBackButton() override {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The lock with its overlay canvas and its own child lock (the run-long object).
    static engine::GameObject* Template(engine::Transform* parent = nullptr);
    // The lock screen: a calm night over the whole screen with "UnlockButton" in the top-right
    // corner, where the parent controls are.
    static engine::GameObject* LockScreen(engine::Transform* parent);

private:
    void Activate();
    void ShowLockScreen();
    void KeepBackKey();
    bool subscribed_ = false;
};

}  // namespace app
