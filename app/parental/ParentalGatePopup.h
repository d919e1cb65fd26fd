#pragma once
// ParentalGatePopup: the year-of-birth question of a ParentalGate, made from Template() for
// each check. Init(owner) shows `okButton` only on devices without a touch-screen keyboard,
// takes the back key, and 0.1 s later starts number input (cleared) on the KeyboardText that
// `clickPosistion` carries. The answer (OnInputCompleted, also OnOkButton with the field's
// current result) is checked in this order:
//  1. not exactly four characters: "fail length: <input>", fail;
//  2. the developer-console code (setting developer.console_code; empty: none): the developer
//     console is toggled and the popup closes, the gate as it was, no gate actions run;
//  3. a whole number y: "age: <CurrentYear() - y>"; ages 13..120 pass the gate and close the
//     popup, any other age fails;
//  4. not a number: "fail int.parse: <input>", fail.
// Failing runs `_onFailedAgeVerification`, sets the animator trigger "Fail", and after
// `delayForFailAnimation` seconds reports the failure to the gate and closes the popup.
// Once an answer is being handled, further answers are ignored, so the gate hears one verdict.
// Closing unanswered (OnClosePopup, the back key) runs the gate's closed actions.
// The calendar year is the local year of UsageClock's wall time (pinned by tests, the fixed
// clock in headless runs).
// Thread: main thread only.
#include <string>

#include "app/shell/IAndroidBackButtonHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace app {

class KeyboardText;
class ParentalGate;

class ParentalGatePopup : public engine::Behaviour, public IAndroidBackButtonHandler {
public:
    static constexpr float kStartTypingDelay = 0.1f;
    static constexpr int kMinAge = 13;
    static constexpr int kMaxAge = 120;
    static constexpr const char* kFailTrigger = "Fail";

    engine::Ref<engine::Animator> windowAnimator;
    float delayForFailAnimation = 0.6f;
    engine::Ref<KeyboardText> yearOfBirthText;
    engine::Ref<engine::ui::Button> okButton;
    engine::Ref<engine::GameObject> clickPosistion;
    engine::Event<> _onFailedAgeVerification;

    void Init(ParentalGate* owner);
    void OnInputCompleted(const std::string& input);
    void OnOkButton();
    void OnClosePopup();
    void HandleAndroidBackButton() override { OnClosePopup(); }

    ParentalGate* owner() const { return _owner.get(); }
    static int CurrentYear();

    // The popup: a dimmed screen, a cream window with the question, the year field
    // ("YearOfBirth"), "OkButton" and "CloseButton"; the window wobbles and shows a
    // try-again line on "Fail".
    static engine::GameObject* Template(engine::Transform* parent);

    void OnDestroy() override;

private:
    void StartTyping();
    void Fail();
    void ClosePopup();

    engine::Ref<ParentalGate> _owner;
    bool answered_ = false;
    bool closed_ = false;
};

}  // namespace app
