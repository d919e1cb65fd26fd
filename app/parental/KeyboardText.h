#pragma once
// KeyboardText: a short input field on a UI text, for numbers (the parental gate's year of
// birth, any other few-digit answer). TypeNumberInput starts input:
//  - on a device with a touch-screen keyboard, the app's own Keypad (from `keypadTemplate`)
//    appears and the window (`windowPositionTransform`) moves up by `windowOffsetOnKeypadActive`
//    until input ends; OK on the keypad or the Return key ends it;
//  - otherwise the hardware keyboard types into the field and Return ends it.
// Each frame Backspace removes the last character, else the characters typed this frame are
// appended (control characters are not text); with `limitInputLength` > 0 the text is cut to
// that length, so a fifth digit is dropped with a limit of 4. The field shows the input with a
// blinking marker after it (hidden at first, flipping whenever more than 0.5 s passed since the
// last flip), written as rich text: "<color=#RRGGBBAA>|</color>". When input ends the field
// shows the result without marker and `_onInputCompleted` runs with it.
// A TypeNumberInput while input runs changes nothing. StopTypeRoutine ends input without
// completing it: the keypad goes, the window returns, the field shows the input so far.
// Thread: main thread only. Ownership: owns the keypad it created (destroyed with the field).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace app {

class Keypad;

class KeyboardText : public engine::Behaviour {
public:
    static constexpr float kMarkerBlinkSeconds = 0.5f;

    // --- Settings ---
    int limitInputLength = 0;  // 0: no limit
    bool useInputMarker = true;
    engine::Color inputMarkerColor = engine::Color::white();
    engine::Ref<engine::ui::RectTransform> windowPositionTransform;
    engine::Vector2 windowOffsetOnKeypadActive{0, 75};
    engine::Prefab keypadTemplate;  // Keypad::Template when empty
    engine::Event<const std::string&> _onInputCompleted;
    engine::Event<const std::string&> _onInputCancelled;  // for scenes; nothing raises it

    void TypeNumberInput(bool clearTextOnStart);
    void StopTypeRoutine();
    const std::string& CurrentResultString() const { return _resultString; }
    bool isTyping() const;
    Keypad* keypad() const { return _keypad.get(); }

    // Characters are counted, cut and removed whole (UTF-8 code points), never byte by byte.
    static std::size_t CharacterCount(std::string_view text);
    static void RemoveLastCharacter(std::string& text);
    static void CutToCharacters(std::string& text, std::size_t count);

    // The marker text for a colour: "<color=#" + RRGGBBAA + ">|</color>".
    static std::string InputMarkerFor(engine::Color color);

    // Whether the device has a touch-screen keyboard: phones and tablets. Tests and tools may
    // force an answer; nullopt restores the device's.
    static bool TouchScreenKeyboardSupported();
    static void ForceTouchScreenKeyboard(std::optional<bool> supported);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine KeypadRoutine(std::string startText);
    engine::Routine HardwareKeyboardRoutine(std::string startText);
    // One frame's editing of `text` by the hardware keyboard (Backspace, typed characters, limit).
    void EditFromKeyboard(std::string& text) const;
    void ShowTyping();
    void Keep(engine::Coroutine routine);
    void Finish();
    void RememberWindowPosition();
    void PutWindowBack();

    engine::Ref<engine::ui::Text> _textComponent;
    std::string _inputMarkerText;
    std::string _resultString;
    engine::Ref<Keypad> _keypad;
    engine::Coroutine _typeRoutine;
    engine::Vector2 _originalWindowAnchorPosition;
    bool windowPositionKnown_ = false;
    bool markerVisible_ = false;
    double lastFlip_ = 0;

    static inline std::optional<bool> forcedTouchScreenKeyboard_;
};

}  // namespace app
