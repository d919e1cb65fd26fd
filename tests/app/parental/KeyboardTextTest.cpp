// The number field: hardware-keyboard and keypad input, the length limit, the blinking marker,
// and a second start while input runs.
#include "app/parental/KeyboardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/parental/Keypad.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/parental/ParentalFixture.h"

using app::KeyboardText;
using app::Keypad;
using engine::KeyCode;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// These tests run a number field inside a movable window and feed it hardware keys or taps on its
// on-screen keypad. TypeNumberInput starts input, optionally clearing the old text; Return or the
// keypad's OK ends it and hands the result to the completion event, collected in completed.
// StopTypeRoutine ends it without that event. The field's shown text may carry a blinking marker,
// so tests read the bare input through CurrentResultString.
class KeyboardTextTest : public parentaltest::ParentalTest {
protected:
    // The window starts at y = 40 and not at 0, so a test can tell a return to the old place from
    // a reset to the origin. The final frame lets the new components start before a test uses
    // them.
    void SetUp() override {
        ParentalTest::SetUp();
        window = static_cast<RectTransform*>(engine::ui::CreateUIObject("Window", canvas)->transform());
        window->SetSizeDelta({800, 400});
        window->SetAnchoredPosition({0, 40});
        auto* go = engine::ui::CreateUIObject("Field", window);
        text = go->AddComponent<engine::ui::Text>();
        field = go->AddComponent<KeyboardText>();
        field->windowPositionTransform = window;
        field->inputMarkerColor = engine::Color{0x2D / 255.0f, 0x30 / 255.0f, 0x47 / 255.0f, 1.0f};
        field->_onInputCompleted.Add([this](const std::string& s) { completed.push_back(s); });
        Frame();
    }
    void Enter() { PressKey(KeyCode::Return); }

    RectTransform* window = nullptr;
    engine::ui::Text* text = nullptr;
    KeyboardText* field = nullptr;
    std::vector<std::string> completed;
};

TEST_F(KeyboardTextTest, TheMarkerIsRichTextInTheFieldsColour) {
    EXPECT_EQ(KeyboardText::InputMarkerFor(engine::Color::white()), "<color=#FFFFFFFF>|</color>");
    // Each channel becomes two hex digits, rounded: 0.5 * 255 = 127.5 gives 80 and 0.25 * 255 =
    // 63.75 gives 40, with alpha last.
    EXPECT_EQ(KeyboardText::InputMarkerFor({1.0f, 0.5f, 0.0f, 0.25f}), "<color=#FF800040>|</color>");
}

TEST_F(KeyboardTextTest, HardwareKeysTypeEditAndCompleteUnderTheLimit) {
    struct Case {
        int limit;
        std::vector<std::string> typed;  // one entry a frame; "\b" is the Backspace key
        std::string result;
    };
    // In the fourth case "19" loses its 9 and grows to "187". In the fifth, "å" is left after the
    // Backspace and then "äxy" fits while "z" is dropped; å and ä take two bytes each in UTF-8, so
    // a limit counted in bytes would cut earlier.
    const std::vector<Case> cases = {
        {4, {"1", "9", "9", "0", "1"}, "1990"},  // the fifth digit is dropped
        {4, {"19901"}, "1990"},                  // also when typed in one frame
        {0, {"19901"}, "19901"},                 // no limit
        {4, {"19", "\b", "8", "7"}, "187"},
        {4, {"å", "ö", "\b", "äxyz"}, "åäxy"},   // characters, not bytes
        {4, {"1\t2\n"}, "12"},                   // control characters are not text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        completed.clear();
        field->limitInputLength = c.limit;
        // Passing true clears what the previous case left in the field; otherwise the results
        // would run together.
        field->TypeNumberInput(true);
        EXPECT_TRUE(field->isTyping());
        for (const std::string& t : c.typed) {
            if (t == "\b") {
                PressKey(KeyCode::Backspace);
            } else {
                Type(t);
            }
        }
        EXPECT_EQ(field->CurrentResultString(), c.result);
        Enter();
        EXPECT_EQ(completed, std::vector<std::string>{c.result});
        EXPECT_EQ(text->text(), c.result);  // shown without the marker
        EXPECT_FALSE(field->isTyping());
    }
}

TEST_F(KeyboardTextTest, ASecondStartWhileTypingChangesNothing) {
    field->limitInputLength = 4;
    field->TypeNumberInput(true);
    Type("20");
    field->TypeNumberInput(true);  // would clear the text if it started again
    Type("1");
    EXPECT_EQ(field->CurrentResultString(), "201");
    Enter();
    EXPECT_EQ(completed, std::vector<std::string>{"201"});
    // Without clearing, the next input goes on from what the field shows.
    field->TypeNumberInput(false);
    // The kept "201" and the new digit make four characters, which still fits the limit.
    Type("9");
    Enter();
    EXPECT_EQ(completed.back(), "2019");
}

TEST_F(KeyboardTextTest, TheMarkerStartsHiddenAndFlipsAfterMoreThanHalfASecond) {
    const std::string marker = KeyboardText::InputMarkerFor(field->inputMarkerColor);
    field->TypeNumberInput(true);
    Type("7");
    EXPECT_EQ(text->text(), "7");
    // Input began between frames; "7" came one frame later. Frame 30 is exactly 0.5 s on.
    Frames(28);
    EXPECT_EQ(text->text(), "7");
    Frame();
    EXPECT_EQ(text->text(), "7") << "exactly 0.5 s: no flip yet";
    // Frames last 1/60 s, so this is frame 31, the first past 0.5 s. The flip needs strictly more
    // than half a second.
    Frame();
    EXPECT_EQ(text->text(), "7" + marker);
    // The wait starts over at each flip: 30 more frames reach exactly 0.5 s and leave the marker
    // on, and the frame after turns it off.
    Frames(30);
    EXPECT_EQ(text->text(), "7" + marker);
    Frame();
    EXPECT_EQ(text->text(), "7");
    field->useInputMarker = false;
    // Forty frames is longer than one blink period, so a marker that still ran would have appeared
    // by now.
    Frames(40);
    EXPECT_EQ(text->text(), "7");
}

TEST_F(KeyboardTextTest, TheKeypadTypesWhileTheWindowMovesUpAndGoesWhenOkIsPressed) {
    // Forcing the touch keyboard makes the field open its keypad, so the on-screen path can be
    // tested without a touch device.
    KeyboardText::ForceTouchScreenKeyboard(true);
    field->limitInputLength = 4;
    field->TypeNumberInput(true);
    Keypad* keypad = field->keypad();
    ASSERT_NE(keypad, nullptr);
    // The window moves up by 75, from 40 to 115, as soon as input starts and before a frame has
    // run.
    EXPECT_EQ(window->anchoredPosition(), (Vector2{0, 115}));
    Frame();  // the keypad's buttons start
    for (const char* key : {"Key2", "Key0", "Key0", "Key1", "Key7"}) ASSERT_TRUE(TapNamed(key)) << key;
    EXPECT_EQ(field->CurrentResultString(), "2001");  // the fifth digit is dropped
    // Backspace also works at the limit: "2001" becomes "200", which makes room for the 9.
    ASSERT_TRUE(TapNamed("KeyBackspace"));
    ASSERT_TRUE(TapNamed("Key9"));
    EXPECT_EQ(field->CurrentResultString(), "2009");
    EXPECT_TRUE(completed.empty());
    ASSERT_TRUE(TapNamed("KeyOk"));
    EXPECT_EQ(completed, std::vector<std::string>{"2009"});
    EXPECT_EQ(window->anchoredPosition(), (Vector2{0, 40}));
    // Completion and the window's return happen within the tap on OK, but the keypad object is
    // checked only after a frame, when its destruction has taken effect.
    Frame();
    EXPECT_EQ(engine::FindObjectOfType<Keypad>(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Keypad"), nullptr);
}

TEST_F(KeyboardTextTest, ReturnEndsKeypadInputAndTheFieldTakesItsKeypadAlong) {
    KeyboardText::ForceTouchScreenKeyboard(true);
    field->TypeNumberInput(true);
    ASSERT_NE(field->keypad(), nullptr);
    field->keypad()->NumberButtonPressed(4);
    field->keypad()->NumberButtonPressed(12);  // not a key: ignored
    Frame();
    // The hardware Return key ends input even while the keypad is open, so both ways of typing
    // share one ending.
    Enter();
    EXPECT_EQ(completed, std::vector<std::string>{"4"});

    field->TypeNumberInput(true);
    ASSERT_NE(field->keypad(), nullptr);
    // The keypad is an object of its own, so destroying the field in the middle of input has to
    // remove it too, or it would stay on screen without an owner.
    engine::Object::Destroy(field->gameObject());
    Frame();
    EXPECT_EQ(engine::GameObject::Find("Keypad"), nullptr);
}

TEST_F(KeyboardTextTest, StopTypeRoutineEndsInputWithoutCompleting) {
    KeyboardText::ForceTouchScreenKeyboard(true);
    field->TypeNumberInput(true);
    field->keypad()->NumberButtonPressed(3);
    // Forty frames is past the first flip at frame 31 and short of the second at 62, so the marker
    // is showing when input stops. The bare "3" below shows that stopping removes it.
    Frames(40);  // long enough for the marker to show
    field->StopTypeRoutine();
    EXPECT_FALSE(field->isTyping());
    EXPECT_EQ(text->text(), "3");
    EXPECT_EQ(window->anchoredPosition(), (Vector2{0, 40}));
    // Two more frames give a late completion the chance to arrive and let the keypad's removal
    // take effect.
    Frames(2);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(engine::GameObject::Find("Keypad"), nullptr);
}

}  // namespace
