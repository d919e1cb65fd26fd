#include "app/parental/ChildLock.h"

#include <string>

#include "app/catalog/DataManager.h"
#include "app/core/EventHandler.h"
#include "app/parental/ParentalKit.h"
#include "app/shell/AndroidBackButtonListener.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

void ChildLock::Start() {
    UIControl::Start();
    // A lock shown before its Start has run keeps its content.
    if (!isShowing) SetContentActive(false);
    // The flag is read only here, so changing it after Start neither adds nor removes the
    // subscription. subscribed_ prevents a second one and tells OnDestroy whether there is one to
    // remove.
    if (answersShowChildLock && !subscribed_) {
        EventHandler::onShowChildLock.Subscribe(this, &ChildLock::GenerateQuestion);
        subscribed_ = true;
    }
}

void ChildLock::OnDestroy() {
    AndroidBackButtonListener::RemoveMe(this);
    if (subscribed_) EventHandler::onShowChildLock.Unsubscribe(this, &ChildLock::GenerateQuestion);
    subscribed_ = false;
}

void ChildLock::GenerateQuestion() {
    // A stream of its own: the questions of a run depend only on its seed.
    const int a = Random::RangeOf("childlock", 0, kLargestNumber + 1);
    const int b = Random::RangeOf("childlock", 0, kLargestNumber + 1);
    AskQuestion(a, b);
}

// The sum must stay within 0 to 9, because EnterNumber judges the entry after every digit: for a
// sum of 12 the leading 1 would already count as wrong.
void ChildLock::AskQuestion(std::int32_t firstNumber, std::int32_t secondNumber) {
    first = firstNumber;
    second = secondNumber;
    if (firstNumberText) firstNumberText->SetText(std::to_string(first));
    if (secondNumberText) secondNumberText->SetText(std::to_string(second));
    result = first + second;
    ClearEntry();
    Show();
}

// For 3 + 4, pressing 5 makes currentNumber 5, which is not 7, so the entry is cleared and the
// card shakes; pressing 7 goes on to raise the event. Values outside 0 to 9 are ignored, as they
// would not give a single digit character.
void ChildLock::EnterNumber(int number) {
    if (number < 0 || number > 9) return;
    if (templateImage) templateImage->gameObject()->SetActive(false);
    if (resultText) resultText->gameObject()->SetActive(true);
    if (digits_.size() >= 2) return;
    digits_ += static_cast<char>('0' + number);
    if (resultText) resultText->SetText(digits_);
    currentNumber = std::stoi(digits_);

    if (currentNumber != result) {
        Debug::Log("Child lock: wrong answer");
        ClearEntry();
        Shake();
        return;
    }
    if (DataManager::timeLockShowing) {
        EventHandler::OnCalculatorCorrect();
        return;
    }
    ClearEntry();
    EventHandler::OnChildLockUnlocked();
}

void ChildLock::Close() { Hide(); }

void ChildLock::Show() {
    // Switched on before the base class moves the panel, so the content is visible on the way in.
    SetContentActive(true);
    UIControl::Show();
    AndroidBackButtonListener::NotifyMe(this);
    Debug::Log("Child lock shown");
    // Appearing eases out with a little overshoot, as everything in the app does.
    Transform* card = shakeTarget ? shakeTarget.get() : nullptr;
    if (card) {
        // Completing a leftover tween first keeps it from working against the new one and leaves a
        // shaken card at rest. The card then grows from 0.9 to 1.0 in 0.2 s.
        DOKill(card, true);
        card->SetLocalScale({0.9f, 0.9f, 1.0f});
        DOScale(card, 1.0f, 0.2f)->SetEase(Ease::OutBack);
    }
}

void ChildLock::FastShow() {
    SetContentActive(true);
    UIControl::FastShow();
    AndroidBackButtonListener::NotifyMe(this);
}

void ChildLock::Hide() {
    UIControl::Hide();
    AndroidBackButtonListener::RemoveMe(this);
    // True at once when the hide did not glide; otherwise the panel is still on its way and Update
    // does this later.
    if (AtHiddenPosition()) SetContentActive(false);
    Debug::Log("Child lock closed");
    // Raised last, when the back-button registration is already gone.
    EventHandler::OnChildLockError();
}

// Unlike Hide, this raises no OnChildLockError itself and switches the content off without
// checking the position.
void ChildLock::FastHide() {
    UIControl::FastHide();
    AndroidBackButtonListener::RemoveMe(this);
    SetContentActive(false);
}

// A gliding hide switches the content off once the panel has arrived.
void ChildLock::Update() {
    if (!isShowing && content && content->activeSelf() && AtHiddenPosition()) SetContentActive(false);
}

// Puts the placeholder back in place of the digits, the reverse of the swap at the top of
// EnterNumber.
void ChildLock::ClearEntry() {
    digits_.clear();
    currentNumber = 0;
    if (resultText) {
        resultText->SetText("");
        resultText->gameObject()->SetActive(false);
    }
    if (templateImage) templateImage->gameObject()->SetActive(true);
}

void ChildLock::Shake() {
    Transform* target = shakeTarget ? shakeTarget.get() : transform();
    DOKill(target, true);  // a shake still running ends at rest first, so shakes never add up
    DOShakeRotation(target, kShakeSeconds, kShakeStrength);
}

// Does nothing when the state already matches or there is no content, so callers need not check.
void ChildLock::SetContentActive(bool active) {
    if (content && content->activeSelf() != active) content->SetActive(active);
}

// The comparison is exact, so it relies on the hide ending on originalAnchoredPos itself. Without
// a rectTransform the panel counts as arrived, which lets the content still be switched off.
bool ChildLock::AtHiddenPosition() const {
    if (!rectTransform) return true;
    const Vector2 p = rectTransform->anchoredPosition();
    return p.x == originalAnchoredPos.x && p.y == originalAnchoredPos.y;
}

// The first answering lock wins; failing that, the first lock found, or null when there is none.
ChildLock* ChildLock::FindAnswering() {
    ChildLock* any = nullptr;
    for (ChildLock* lock : FindObjectsOfType<ChildLock>(true)) {
        if (lock->answersShowChildLock) return lock;
        if (!any) any = lock;
    }
    return any;
}

GameObject* ChildLock::Template(Transform* parent) {
    using namespace parentalkit;
    GameObject* canvas = parent ? nullptr : OverlayCanvas("ChildLockCanvas", kChildLockSortingOrder);
    Transform* under = canvas ? canvas->transform() : parent;

    // The panel spans the screen and waits below it; shown, it sits at the centre.
    GameObject* panel = ui::CreateUIObject("ChildLock", under);
    auto* panelRect = static_cast<ui::RectTransform*>(panel->transform());
    panelRect->StretchToParent();
    panelRect->SetAnchoredPosition({0, -1400});
    auto* lock = panel->AddComponent<ChildLock>();
    lock->anchoredShowPosition = {0, 0, 0};
    lock->smoothShow = false;

    GameObject* content = ui::CreateUIObject("Content", panel->transform());
    static_cast<ui::RectTransform*>(content->transform())->StretchToParent();
    Blocker(content->transform(), "Backdrop", kLavender.WithAlpha(0.85f));
    ui::Image* card = Panel(content->transform(), "Card", {0, 0}, {1180, 800});
    card->raycastTarget = true;
    Transform* body = card->transform();

    Label(body, "Title", "CHILDLOCK_TITLE", "For grown-ups", 48, {0, 320}, {900, 80});
    Label(body, "Question", "CHILDLOCK_QUESTION", "How much is it altogether?", 36, {0, 245}, {1000, 60});
    lock->firstNumberText = Label(body, "FirstNumber", "", "0", 110, {-330, 120}, {150, 150});
    Label(body, "Plus", "", "+", 96, {-170, 120}, {120, 150});
    lock->secondNumberText = Label(body, "SecondNumber", "", "0", 110, {-10, 120}, {150, 150});
    Label(body, "Equals", "", "=", 96, {150, 120}, {120, 150});
    Picture(body, "AnswerBox", "parental/AnswerBox.svg", {330, 120}, {190, 160});
    lock->templateImage = Picture(body, "Template", "parental/QuestionMark.svg", {330, 120}, {90, 120});
    lock->resultText = Label(body, "Result", "", "", 110, {330, 120}, {180, 150});
    lock->resultText->gameObject()->SetActive(false);

    // Two rows of five big keys: 1-5 and 6-9, 0.
    Ref<ChildLock> self(lock);
    constexpr Vector2 kDigit{150, 130};
    for (int digit = 0; digit <= 9; ++digit) {
        const int slot = digit == 0 ? 9 : digit - 1;
        const Vector2 at{(static_cast<float>(slot % 5) - 2) * 190, slot < 5 ? -60.0f : -230.0f};
        ui::Button* key = Button(body, "Digit" + std::to_string(digit), "parental/DigitKey.svg", at, kDigit,
                                 [self, digit] {
                                     if (self) self->EnterNumber(digit);
                                 });
        Label(key->transform(), "Label", "", std::to_string(digit), 72, {0, 0}, kDigit);
    }
    Button(body, "CloseButton", "Shell/CloseButton.svg", {520, 330}, {120, 120}, [self] {
        if (self) self->Close();
    });
    Label(body, "Hint", "CHILDLOCK_HINT", "Answer the question to continue.", 28, {0, -345}, {1000, 50});

    lock->content = content;
    lock->shakeTarget = card->transform();
    return canvas ? canvas : panel;
}

ChildLock* BuildChildLock(Transform* parent) {
    GameObject* made = ChildLock::Template(parent);
    return made ? made->GetComponentInChildren<ChildLock>(true) : nullptr;
}

}  // namespace app
