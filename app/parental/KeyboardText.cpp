/*
 * Runs a text field's input as a coroutine that edits a string once per frame, mirrors it into
 * _resultString and draws it with a blinking marker. TypeNumberInput picks one of two routines:
 * KeypadRoutine, whose text lives in the Keypad so that its keys and the hardware keyboard edit
 * the same string, or HardwareKeyboardRoutine, which holds the text itself. Both clear
 * _typeRoutine before invoking _onInputCompleted, because isTyping() reads that handle and a
 * listener may start the next input at once. The window's resting position is recorded once and
 * restored when input ends.
 */
#include "app/parental/KeyboardText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "app/parental/Keypad.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace app {

namespace {
// Clamping first keeps the result in 0..255, so it fits two hex digits; 0.5 gives 127.5, which
// rounds to 128 (80 in hex).
int Channel(float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
// UTF-8 continuation bytes have the form 10xxxxxx. In a character stored as C3 A9, C3 masks to C0
// and starts it, while A9 masks to 80 and continues it.
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t KeyboardText::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!Continues(c)) ++count;
    return count;
}

void KeyboardText::RemoveLastCharacter(std::string& text) {
    while (!text.empty() && Continues(text.back())) text.pop_back();
    // The loop took the continuation bytes; this takes the byte that started the character.
    if (!text.empty()) text.pop_back();
}

void KeyboardText::CutToCharacters(std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Continues(text[i])) continue;
        // seen counts the characters before this one. With count 4 and "12345", the '5' at index 4
        // finds seen == 4 and the text becomes "1234"; shorter text leaves the loop unchanged.
        if (seen++ == count) {
            text.resize(i);
            return;
        }
    }
}

std::string KeyboardText::InputMarkerFor(Color color) {
    // Eight hex digits and the terminating null.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b),
                  Channel(color.a));
    return std::string("<color=#") + hex + ">|</color>";
}

bool KeyboardText::TouchScreenKeyboardSupported() {
    if (forcedTouchScreenKeyboard_) return *forcedTouchScreenKeyboard_;
    return Application::isMobilePlatform();
}

void KeyboardText::ForceTouchScreenKeyboard(std::optional<bool> supported) { forcedTouchScreenKeyboard_ = supported; }

void KeyboardText::Awake() {
    _textComponent = GetComponent<ui::Text>();
    _inputMarkerText = InputMarkerFor(inputMarkerColor);
}

void KeyboardText::Start() { RememberWindowPosition(); }

void KeyboardText::OnDestroy() {
    // The keypad hangs under the root canvas rather than under this field, so it needs its own
    // destruction.
    if (_keypad) Object::Destroy(_keypad->gameObject());
}

void KeyboardText::RememberWindowPosition() {
    // Recorded once only: a position read while the window is shifted would become its new resting
    // place.
    if (windowPositionKnown_ || !windowPositionTransform) return;
    windowPositionKnown_ = true;
    _originalWindowAnchorPosition = windowPositionTransform->anchoredPosition();
}

void KeyboardText::PutWindowBack() {
    if (windowPositionKnown_ && windowPositionTransform)
        windowPositionTransform->SetAnchoredPosition(_originalWindowAnchorPosition);
}

bool KeyboardText::isTyping() const { return _typeRoutine && !_typeRoutine.isDone(); }

void KeyboardText::TypeNumberInput(bool clearTextOnStart) {
    if (isTyping()) return;
    // The marker colour may have been set after wake.
    _inputMarkerText = InputMarkerFor(inputMarkerColor);
    std::string startText;
    if (!clearTextOnStart && _textComponent) startText = StripRichText(_textComponent->text());
    markerVisible_ = false;
    // Counting from here keeps the marker hidden for the first half second.
    lastFlip_ = Time::unscaledTimeD;

    if (!TouchScreenKeyboardSupported()) {
        Keep(StartCoroutine(HardwareKeyboardRoutine(std::move(startText))));
        return;
    }
    if (!_keypad) {
        Transform* parent = nullptr;
        if (auto* canvas = GetComponentInParent<ui::Canvas>()) parent = canvas->rootCanvas()->transform();
        GameObject* made = Instantiate(keypadTemplate ? keypadTemplate : Prefab(&Keypad::Template), parent);
        _keypad = made ? made->GetComponent<Keypad>() : nullptr;
    }
    RememberWindowPosition();
    if (windowPositionTransform)
        windowPositionTransform->SetAnchoredPosition(_originalWindowAnchorPosition + windowOffsetOnKeypadActive);
    Keep(StartCoroutine(KeypadRoutine(std::move(startText))));
}

// A routine that ended in its first pass (Return already down) is not kept: its listeners may
// have started the next input meanwhile.
void KeyboardText::Keep(Coroutine routine) {
    if (!routine.isDone()) _typeRoutine = routine;
}

void KeyboardText::StopTypeRoutine() {
    // When nothing is being typed the field's text is left alone, but the keypad and window are
    // still reset.
    if (isTyping()) {
        StopCoroutine(_typeRoutine);
        if (_textComponent) _textComponent->SetText(_resultString);  // no marker once input ended
    }
    _typeRoutine = Coroutine{};
    Finish();
}

// Takes the keypad away and puts the window back; what the field shows stays.
void KeyboardText::Finish() {
    if (_keypad) Object::Destroy(_keypad->gameObject());
    _keypad = nullptr;
    PutWindowBack();
}

void KeyboardText::EditFromKeyboard(std::string& text) const {
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        RemoveLastCharacter(text);
    } else {
        // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed,
        // and multi-byte characters would be dropped as control characters.
        for (char c : Input::inputString())
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;
    }
    // KeypadRoutine passes the keypad's own text, so an editing pass also trims digits from the
    // on-screen keys and a start text that is too long.
    if (limitInputLength > 0) CutToCharacters(text, static_cast<std::size_t>(limitInputLength));
}

void KeyboardText::ShowTyping() {
    if (useInputMarker && Time::unscaledTimeD - lastFlip_ > kMarkerBlinkSeconds + kTimeEpsilon) {
        markerVisible_ = !markerVisible_;
        lastFlip_ = Time::unscaledTimeD;
    }
    // The marker goes only into the shown text; _resultString stays free of it.
    if (_textComponent)
        _textComponent->SetText(_resultString + (useInputMarker && markerVisible_ ? _inputMarkerText : std::string()));
}

Routine KeyboardText::KeypadRoutine(std::string startText) {
    if (_keypad) _keypad->text = std::move(startText);
    while (true) {
        Keypad* keypad = _keypad.get();
        // OK clears the active flag. A keypad that no longer exists ends input too, with whatever
        // _resultString already held.
        if (!keypad || !keypad->isActive() || Input::GetKeyDown(KeyCode::Return)) {
            if (keypad) _resultString = keypad->text;
            if (_textComponent) _textComponent->SetText(_resultString);
            // Done before the listeners run, so one that starts input again starts it afresh.
            Finish();
            _typeRoutine = Coroutine{};
            _onInputCompleted.Invoke(_resultString);
            co_return;
        }
        EditFromKeyboard(keypad->text);
        _resultString = keypad->text;
        ShowTyping();
        co_await NextFrame();
    }
}

Routine KeyboardText::HardwareKeyboardRoutine(std::string startText) {
    std::string text = std::move(startText);
    while (true) {
        if (Input::GetKeyDown(KeyCode::Return)) {
            _resultString = text;
            if (_textComponent) _textComponent->SetText(_resultString);
            PutWindowBack();
            _typeRoutine = Coroutine{};
            _onInputCompleted.Invoke(_resultString);
            co_return;
        }
        EditFromKeyboard(text);
        _resultString = text;
        ShowTyping();
        co_await NextFrame();
    }
}

}  // namespace app
