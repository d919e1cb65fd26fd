#pragma once
// ChildLock: the everyday check that a grown-up is there — a sliding panel asking the sum of two
// numbers from 0 to 4, answered on ten digit buttons ("Digit0" .. "Digit9").
//  - GenerateQuestion() (also the hub's OnShowChildLock, subscribed at start while
//    `answersShowChildLock`) draws both numbers, shows them with an empty entry and shows the
//    panel.
//  - EnterNumber(n): with two digits shown the key is ignored; otherwise the digit is added and
//    the digits read as `currentNumber`. A wrong number clears the entry and shakes the panel
//    (rotation (0, 0, 5) degrees, 0.25 s). The right one raises OnCalculatorCorrect while the
//    screen-time lock screen is up (DataManager::timeLockShowing), keeping the entry; otherwise
//    it clears the entry and raises OnChildLockUnlocked, and the panel stays for the control
//    that asked to close.
//  - Close() and every Hide() hide the panel and then raise OnChildLockError ("the lock was
//    closed" — also after a right answer, when the asker closes it).
//  - While shown it is the newest back-key handler: the back key closes it (not the popup or
//    scene beneath). It logs "Child lock shown" and "Child lock closed".
// A new question always starts with an empty entry, so the answer kept under the lock screen
// never carries into the next question.
// While the panel is hidden its content (backdrop, card, digits) is switched off, so hidden
// locks take no touches and automation finds only the lock that shows.
// Template() builds it; with no parent it brings its own overlay canvas (above popups and
// notices), which is what a scene normally wants: `BuildChildLock(nullptr)`.
// Thread: main thread only.
#include <cstdint>
#include <string>

#include "app/shell/IAndroidBackButtonHandler.h"
#include "app/shell/UIControl.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class ChildLock : public UIControl, public IAndroidBackButtonHandler {
public:
    static constexpr int kLargestNumber = 4;
    static constexpr float kShakeSeconds = 0.25f;
    static constexpr engine::Vector3 kShakeStrength{0, 0, 5};

    // --- Scene content ---
    engine::Ref<engine::ui::Text> firstNumberText;
    engine::Ref<engine::ui::Text> secondNumberText;
    engine::Ref<engine::ui::Text> resultText;
    engine::Ref<engine::ui::Image> templateImage;  // the placeholder while no digit is entered
    engine::Ref<engine::GameObject> content;        // switched off while hidden
    engine::Ref<engine::Transform> shakeTarget;     // the card; the panel itself when empty
    // False for a lock that only its owner opens (the screen-time lock's own).
    bool answersShowChildLock = true;

    // --- State ---
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t result = 0;
    std::int32_t currentNumber = 0;

    void GenerateQuestion();
    // The question first + second, as GenerateQuestion asks it.
    void AskQuestion(std::int32_t firstNumber, std::int32_t secondNumber);
    void EnterNumber(int number);
    void Close();
    void HandleAndroidBackButton() override { Close(); }
    // The digits entered so far (what resultText shows).
    const std::string& enteredDigits() const { return digits_; }

    void Show() override;
    void Hide() override;
    void FastShow() override;
    void FastHide() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The lock that answers the hub's OnShowChildLock in the loaded scenes (else any lock).
    static ChildLock* FindAnswering();
    static engine::GameObject* Template(engine::Transform* parent);

private:
    void ClearEntry();
    void Shake();
    void SetContentActive(bool active);
    bool AtHiddenPosition() const;

    std::string digits_;
    bool subscribed_ = false;
};

// A scene's child lock (its own overlay canvas when `parent` is null).
ChildLock* BuildChildLock(engine::Transform* parent = nullptr);

}  // namespace app
