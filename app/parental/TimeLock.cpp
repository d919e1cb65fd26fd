#include "app/parental/TimeLock.h"

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/parental/ChildLock.h"
#include "app/parental/IVideoControls.h"
#include "app/parental/ParentalKit.h"
#include "app/shell/AndroidBackButtonListener.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {
Ref<TimeLock>& Current() {
    static Ref<TimeLock> current;
    return current;
}

// Inactive buttons are searched too; the result is null when no name matches.
ui::Button* FindButton(GameObject* root, const char* name) {
    for (ui::Button* button : root->GetComponentsInChildren<ui::Button>(true))
        if (button->gameObject()->name() == name) return button;
    return nullptr;
}
}  // namespace

TimeLock* TimeLock::instance() { return Current().get(); }

void TimeLock::Arm(std::int32_t minutes) {
    DataManager::timeLockOn = true;
    DataManager::timeInMinutes = minutes;
    // The deadline is a point on the realtime clock in seconds: armed at 100 s for 30 minutes it
    // is 100 + 1800 = 1900. With 0 minutes it is the present moment.
    DataManager::timeToLock = static_cast<float>(Time::realtimeD + static_cast<double>(minutes) * 60.0);
}

// Only the countdown is stopped; a lock screen already showing stays until the question is
// answered.
void TimeLock::Disarm() {
    DataManager::timeLockOn = false;
    DataManager::timeToLock = 0;
}

void TimeLock::Start() {
    // The newest instance wins. Destruction is only pending at first, so a replaced instance can
    // still reach Start; without this return it would destroy its successor.
    if (gameObject()->IsDestroyPending()) return;  // replaced in this very frame
    for (TimeLock* other : FindObjectsOfType<TimeLock>(true))
        if (other != this && !other->gameObject()->IsDestroyPending()) Object::Destroy(other->gameObject());
    SceneManager::DontDestroyOnLoad(gameObject());
    Current() = this;
    // A child lock of its own is preferred, even an inactive one, before a shared one is looked
    // up.
    if (!childLock) childLock = GetComponentInChildren<ChildLock>(true);
    if (!childLock) childLock = ChildLock::FindAnswering();
    EventHandler::onCalculatorCorrect.Subscribe(this, &TimeLock::OnCalculatorCorrect);
    subscribed_ = true;
    // The showing flag outlives the instance, so a replacement puts the lock screen back up
    // instead of freeing the app.
    if (DataManager::timeLockShowing && !lockObject) ShowLockScreen();
}

void TimeLock::OnDestroy() {
    AndroidBackButtonListener::RemoveMe(this);
    // Start may have returned early, in which case there is no subscription to remove.
    if (subscribed_) EventHandler::onCalculatorCorrect.Unsubscribe(this, &TimeLock::OnCalculatorCorrect);
    subscribed_ = false;
}

void TimeLock::Update() {
    // Comes before the countdown test because Activate switches the countdown off while the screen
    // still needs the back key.
    if (lockObject) KeepBackKey();
    if (!DataManager::timeLockOn) return;
    if (Time::realtimeD + kDueTolerance < static_cast<double>(DataManager::timeToLock)) return;
    Activate();
}

void TimeLock::Activate() {
    ShowLockScreen();
    // Switched off so that the next Update does not activate again.
    DataManager::timeLockOn = false;
    DataManager::timeLockShowing = true;
    DataManager::timeToLock = 0;
    if (auto* video = FindObjectOfType<IVideoControls>()) video->PauseVideo();
    Debug::Log("Screen time is up: the app is locked");
    // Raised last, so listeners already find the screen up and the flags set.
    EventHandler::OnTimeLockActivated();
}

void TimeLock::KeepBackKey() {
    // Checked every frame: a scene change brings a new handler stack, and a popup of the scene
    // below may have put itself above the lock.
    if (childLock && childLock->isShowing) return;
    auto* listener = AndroidBackButtonListener::instance();
    // Registers again only when something else is on top, not on every frame.
    if (listener && listener->current() == this) return;
    AndroidBackButtonListener::NotifyMe(this);
}

void TimeLock::ShowLockScreen() {
    if (lockObject) return;
    // Created under this object, so the screen survives scene changes and is destroyed together
    // with the lock.
    GameObject* screen = Instantiate(lockScreenTemplate ? lockScreenTemplate : Prefab(&TimeLock::LockScreen), transform());
    if (!screen) return;
    screen->transform()->SetAsFirstSibling();  // under the child lock that opens it
    lockObject = screen;
    // A custom template needs a button of exactly this name; without it the screen offers no way
    // to the question.
    unlockButton = FindButton(screen, kUnlockButtonName);
    if (unlockButton) unlockButton->onClick.Add(this, [this] { ShowCalculator(); });
}

void TimeLock::ShowCalculator() {
    if (childLock) childLock->GenerateQuestion();
}

void TimeLock::OnCalculatorCorrect() {
    // The countdown is cleared along with the screen, so no old deadline can lock the app again.
    DataManager::timeLockOn = false;
    DataManager::timeToLock = 0;
    if (lockObject) Object::Destroy(lockObject.get());
    lockObject = nullptr;
    unlockButton = nullptr;
    DataManager::timeLockShowing = false;
    AndroidBackButtonListener::RemoveMe(this);
    Debug::Log("Screen-time lock unlocked");
    // The child lock closes with the lock screen: left open it would cover the app it just freed.
    if (childLock && childLock->isShowing) childLock->Hide();
}

GameObject* TimeLock::Template(Transform* parent) {
    using namespace parentalkit;
    GameObject* root = OverlayCanvas(kObjectName, kTimeLockSortingOrder, parent);
    auto* lock = root->AddComponent<TimeLock>();
    GameObject* childLockObject = ChildLock::Template(root->transform());
    auto* ownLock = childLockObject->GetComponent<ChildLock>();
    // This lock serves the time lock's own question, so it is kept from answering general requests
    // to show a child lock.
    ownLock->answersShowChildLock = false;
    lock->childLock = ownLock;
    return root;
}

GameObject* TimeLock::LockScreen(Transform* parent) {
    using namespace parentalkit;
    GameObject* root = ui::CreateUIObject("LockScreen", parent);
    static_cast<ui::RectTransform*>(root->transform())->StretchToParent();
    Blocker(root->transform(), "Night", kNight);
    ui::Image* sky = Picture(root->transform(), "Sky", "parental/LockScreen.svg", {0, 0}, {1920, 1080});
    static_cast<ui::RectTransform*>(sky->transform())->StretchToParent();
    // The picture is stretched over the whole screen, so its aspect must give way or other screen
    // shapes would leave bars.
    sky->preserveAspect = false;

    Label(root->transform(), "Title", "TIMELOCK_TITLE", "Time for a break!", 64, {0, -40}, {1400, 100}, kCream);
    Label(root->transform(), "Text", "TIMELOCK_TEXT", "Screen time is over for now. Ask a grown-up to unlock.", 36,
          {0, -140}, {1300, 120}, kCream);

    // No click handler here; ShowLockScreen finds the button by name and adds it.
    ui::Button* unlock = Button(root->transform(), kUnlockButtonName, "parental/UnlockButton.svg", {0, 0}, {120, 120}, {});
    auto* rt = static_cast<ui::RectTransform*>(unlock->transform());
    // Re-anchored to the top right corner, so the button keeps its distance from the edges at any
    // screen width. The caption below uses the same anchor and sits 95 units lower, at -205
    // against -110.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-110, -110});
    ui::Text* caption = Label(root->transform(), "UnlockLabel", "TIMELOCK_UNLOCK", "Unlock", 28, {0, 0}, {240, 50}, kCream);
    auto* captionRect = static_cast<ui::RectTransform*>(caption->transform());
    captionRect->SetAnchors({1, 1}, {1, 1});
    captionRect->SetAnchoredPosition({-110, -205});
    return root;
}

}  // namespace app
