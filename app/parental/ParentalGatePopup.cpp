#include "app/parental/ParentalGatePopup.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <memory>
#include <string_view>

#include "app/parental/DeveloperConsole.h"
#include "app/parental/KeyboardText.h"
#include "app/parental/ParentalGate.h"
#include "app/parental/ParentalKit.h"
#include "app/shell/AndroidBackButtonListener.h"
#include "app/tracking/UsageClock.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Config.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {

// A whole number as the gate reads one: optional blanks around, an optional sign, digits.
std::optional<long long> ReadWholeNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // A leading plus is removed by hand because from_chars accepts a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits must reach the end of the text: "19a0" stops after 19 and is refused. A value too
    // large for long long comes back as an error and is refused too.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The clip paths start below the object that carries the animator, so they must match the names
// "Window", "Card" and "FailText" given in Template. The last rotation key is at 0.42 s, within
// the default 0.6 s that Fail waits before closing.
std::shared_ptr<const AnimatorController> FailAnimation() {
    auto idle = std::make_shared<AnimationClip>("Idle");
    auto fail = std::make_shared<AnimationClip>("Fail");
    // A short wobble of the card, and the try-again line fading in and staying.
    fail->AddRotation("Window/Card", {{0.0f, 0}, {0.08f, -4}, {0.16f, 4}, {0.24f, -3}, {0.32f, 3}, {0.42f, 0}});
    fail->AddAlpha("Window/Card/FailText", {{0.0f, 0}, {0.2f, 1}});
    auto controller = std::make_shared<AnimatorController>("ParentalGatePopup");
    controller->AddTrigger(ParentalGatePopup::kFailTrigger);
    controller->AddState("Idle", idle);
    controller->AddState("Fail", fail);
    // No transition leads back to Idle, which suits a popup that closes after one failure.
    controller->AddAnyStateTransition("Fail").When(AnimatorCondition::Trigger(ParentalGatePopup::kFailTrigger));
    return controller;
}

}  // namespace

int ParentalGatePopup::CurrentYear() {
    const std::time_t now = std::chrono::system_clock::to_time_t(UsageClock::Now().utc);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 2024 is held as 124.
    return local.tm_year + 1900;
}

void ParentalGatePopup::Init(ParentalGate* owner) {
    if (okButton) okButton->gameObject()->SetActive(!KeyboardText::TouchScreenKeyboardSupported());
    _owner = owner;
    AndroidBackButtonListener::NotifyMe(this);
    // ClosePopup cancels this call, so a popup closed within the delay never starts typing.
    Invoke("StartTyping", kStartTypingDelay, [this] { StartTyping(); });
}

void ParentalGatePopup::StartTyping() {
    if (closed_ || !clickPosistion) return;
    if (auto* field = clickPosistion->GetComponent<KeyboardText>()) field->TypeNumberInput(true);
}

void ParentalGatePopup::OnOkButton() {
    if (yearOfBirthText) OnInputCompleted(yearOfBirthText->CurrentResultString());
}

void ParentalGatePopup::OnInputCompleted(const std::string& input) {
    // Typing is stopped before the guard, so even an answer that is then ignored ends the routine.
    if (yearOfBirthText) yearOfBirthText->StopTypeRoutine();
    if (answered_ || closed_) return;
    // Set before judging and never reset: a second answer during the fail delay is dropped, and
    // another try needs a new popup.
    answered_ = true;

    if (KeyboardText::CharacterCount(input) != 4) {
        Debug::Log("fail length: " + input);
        Fail();
        return;
    }
    // Checked after the length, so a configured code can only match when it has four characters
    // itself.
    const std::string consoleCode = Config::Global().GetString("developer.console_code");
    if (!consoleCode.empty() && input == consoleCode) {
        DeveloperConsole::Toggle();
        ClosePopup();
        return;
    }
    if (auto year = ReadWholeNumber(input)) {
        // Only the years are subtracted, not the birthday. In 2024, 2011 gives 13 and passes, 2012
        // gives 12 and fails, and 1904 gives 120 and still passes. An input such as " 199" has
        // four characters but reads as year 199, which gives 1825 and fails.
        const long long age = CurrentYear() - *year;
        Debug::Log("age: " + std::to_string(age));
        if (age >= kMinAge && age <= kMaxAge) {
            // The gate is told first, and ClosePopup does not itself report a close, so a pass is
            // not followed by the closed event.
            if (_owner) _owner->OnParentalGateResponse(true);
            ClosePopup();
            return;
        }
        Fail();
        return;
    }
    Debug::Log("fail int.parse: " + input);
    Fail();
}

// The popup stays open during the delay and can still be closed by hand. OnClosePopup then reports
// the close and ClosePopup cancels the pending report, so the gate's closed event runs once.
void ParentalGatePopup::Fail() {
    _onFailedAgeVerification.Invoke();
    if (windowAnimator) windowAnimator->SetTrigger(kFailTrigger);
    Invoke("ReportFailure", delayForFailAnimation, [this] {
        if (_owner) _owner->OnParentalGateResponse(false);
        ClosePopup();
    });
}

void ParentalGatePopup::OnClosePopup() {
    if (closed_) return;
    if (_owner) _owner->OnParentalGateClosed();
    ClosePopup();
}

void ParentalGatePopup::ClosePopup() {
    if (closed_) return;
    closed_ = true;
    // Drops whichever of StartTyping and ReportFailure is still waiting.
    CancelInvoke();
    // Off the back-key stack at once: the key must not reach a popup that is on its way out.
    AndroidBackButtonListener::RemoveMe(this);
    Object::Destroy(gameObject());
}

// Covers a popup destroyed without ClosePopup, for example along with its parent.
void ParentalGatePopup::OnDestroy() { AndroidBackButtonListener::RemoveMe(this); }

GameObject* ParentalGatePopup::Template(Transform* parent) {
    using namespace parentalkit;
    GameObject* root = OverlayCanvas("ParentalGatePopup", kPopupSortingOrder, parent);
    auto* popup = root->AddComponent<ParentalGatePopup>();
    Blocker(root->transform(), "Backdrop", kInk.WithAlpha(0.55f));

    GameObject* window = ui::CreateUIObject("Window", root->transform());
    Place(window, {0, 40}, {1040, 660});
    ui::Image* card = Panel(window->transform(), "Card", {0, 0}, {1040, 660});
    card->raycastTarget = true;
    Transform* body = card->transform();

    Label(body, "Title", "GATE_TITLE", "For grown-ups only", 48, {0, 240}, {900, 80});
    Label(body, "Question", "GATE_YEAR_OF_BIRTH", "Enter your year of birth", 36, {0, 150}, {900, 60});
    Picture(body, "YearField", "parental/Field.svg", {0, 30}, {440, 140});
    ui::Text* yearText = Label(body, "YearOfBirth", "", "", 80, {0, 30}, {400, 120});
    auto* field = yearText->gameObject()->AddComponent<KeyboardText>();
    field->limitInputLength = 4;
    field->inputMarkerColor = kInk;
    field->windowPositionTransform = static_cast<ui::RectTransform*>(window->transform());
    Label(body, "NotStored", "GATE_NOT_STORED", "We do not save your answer.", 28, {0, -80}, {900, 50});
    ui::Text* failText =
        Label(body, "FailText", "GATE_FAILED", "That didn't work. Please try again.", 32, {0, -140}, {900, 50}, kCoral);
    failText->color = kCoral.WithAlpha(0.0f);

    Ref<ParentalGatePopup> self(popup);
    ui::Button* ok = Button(body, "OkButton", "parental/OkButton.svg", {0, -235}, {260, 120}, [self] {
        if (self) self->OnOkButton();
    });
    Label(ok->transform(), "Label", "COMMON_OK", "OK", 40, {0, 0}, {240, 110});
    Button(body, "CloseButton", "Shell/CloseButton.svg", {470, 280}, {120, 120}, [self] {
        if (self) self->OnClosePopup();
    });

    field->_onInputCompleted.Add(popup, [self](const std::string& input) {
        if (self) self->OnInputCompleted(input);
    });
    popup->windowAnimator = root->AddComponent<Animator>(FailAnimation());
    popup->yearOfBirthText = field;
    popup->okButton = ok;
    popup->clickPosistion = yearText->gameObject();
    return root;
}

}  // namespace app
