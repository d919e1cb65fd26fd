// The year-of-birth gate: the age bounds in a pinned calendar year, the length and number
// checks, one verdict per popup, the gate staying open for the scene, the close button and the
// back key, the developer-console code from the settings.
#include "app/parental/ParentalGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/parental/DeveloperConsole.h"
#include "app/parental/KeyboardText.h"
#include "app/parental/ParentalGatePopup.h"
#include "app/shell/AndroidBackButtonListener.h"
#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Config.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/app/parental/ParentalFixture.h"

using app::ParentalGate;
using app::ParentalGatePopup;
using engine::KeyCode;
using parentaltest::kYear;

namespace {

// Each test asks through a gate, answers through the popup it opens and reads the outcome from
// three counters. Passing and closing are counted on the gate, failing on the popup, so failedRuns
// rises as soon as the verdict falls and closedRuns only when the popup goes away.
class ParentalGateTest : public parentaltest::ParentalTest {
protected:
    void SetUp() override {
        ParentalTest::SetUp();
        gate = MakeGate();
        Frame();
    }
    // Every gate made here feeds the same counters, so the runs of a second gate add to those of
    // the first.
    ParentalGate* MakeGate() {
        auto* g = engine::GameObject::Create("SettingsLink")->AddComponent<ParentalGate>();
        g->_onUnlockedGate.Add([this] { ++unlockedRuns; });
        g->_onClosedGate.Add([this] { ++closedRuns; });
        return g;
    }
    // Searches afresh on each call, so it gives null once the popup is gone; a pointer kept from
    // before must not be used after that.
    static ParentalGatePopup* Popup() { return engine::FindObjectOfType<ParentalGatePopup>(); }
    // Asks, waits for the field to take input, types the answer and presses Return.
    void Answer(const std::string& input) {
        gate->DoAgeVerification();
        ParentalGatePopup* popup = Popup();
        // A fatal assertion leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_NE(popup, nullptr);
        // Added anew each time, because every question opens a new popup with an empty list of
        // actions.
        popup->_onFailedAgeVerification.Add([this] { ++failedRuns; });
        RunSeconds(0.1);
        ASSERT_TRUE(popup->yearOfBirthText->isTyping());
        Type(input);
        PressKey(KeyCode::Return);
    }

    ParentalGate* gate = nullptr;
    int unlockedRuns = 0, closedRuns = 0, failedRuns = 0;
};

// In the pinned year 2030, 2017 (age 13) and 1910 (age 120) are the outermost years that pass.
// 2018 (12), 1909 (121) and 2031 (-1) fail.
TEST_F(ParentalGateTest, AgesFrom13To120PassInThePinnedYear) {
    EXPECT_EQ(ParentalGatePopup::CurrentYear(), kYear);
    struct Case {
        int yearOfBirth;
        bool passes;
    };
    for (const Case c : {Case{kYear - 13, true}, Case{kYear - 120, true}, Case{kYear - 12, false},
                         Case{kYear - 121, false}, Case{kYear - 40, true}, Case{kYear + 1, false}}) {
        SCOPED_TRACE(c.yearOfBirth);
        // The flag is static and survives a passed round; left true, the next question would run
        // the actions without opening a popup.
        ParentalGate::_unlocked = false;
        unlockedRuns = closedRuns = failedRuns = 0;
        // Old lines would blur the check, as "age: 12" is also part of "age: 120" from an earlier
        // round.
        log_->lines.clear();
        Answer(std::to_string(c.yearOfBirth));
        // The age is logged for failing answers too; 2031 gives "age: -1".
        EXPECT_TRUE(log_->Contains("age: " + std::to_string(kYear - c.yearOfBirth)));
        if (c.passes) {
            EXPECT_TRUE(ParentalGate::_unlocked);
            EXPECT_TRUE(log_->Contains("unlocked gate"));
            EXPECT_EQ(unlockedRuns, 1);
            Frame();
            EXPECT_EQ(Popup(), nullptr);
        } else {
            EXPECT_EQ(failedRuns, 1);
            ParentalGatePopup* popup = Popup();
            ASSERT_NE(popup, nullptr) << "the popup waits for the fail animation";
            EXPECT_EQ(popup->windowAnimator->GetCurrentStateName(), "Fail");
            // The verdict has fallen, but the closed actions wait until the fail animation has had
            // its time.
            EXPECT_EQ(closedRuns, 0);
            RunSeconds(popup->delayForFailAnimation);
            EXPECT_TRUE(log_->Contains("closed gate"));
            EXPECT_EQ(closedRuns, 1);
            EXPECT_FALSE(ParentalGate::_unlocked);
            Frame();
            EXPECT_EQ(Popup(), nullptr);
        }
        // Whatever the answer, exactly one of the two outcomes runs, and it runs once.
        EXPECT_EQ(closedRuns + unlockedRuns, 1);
    }
}

TEST_F(ParentalGateTest, WrongLengthsAndNonNumbersFailWithoutAnAge) {
    struct Case {
        std::string input;
        std::string logged;
    };
    // Three inputs have the wrong length and two have four characters but are no number. "ååå1"
    // takes 7 bytes in UTF-8, so getting as far as the number check shows that characters are
    // counted, not bytes.
    for (const Case& c : {Case{"199", "fail length: 199"}, Case{"19901", "fail length: 19901"},
                          Case{"", "fail length: "}, Case{"19a0", "fail int.parse: 19a0"},
                          Case{"ååå1", "fail int.parse: ååå1"}}) {
        SCOPED_TRACE(c.input);
        log_->lines.clear();
        closedRuns = 0;
        gate->DoAgeVerification();
        ParentalGatePopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        // Handed over directly, so the text reaches the popup exactly as written, whatever the
        // input field would have let through.
        popup->OnInputCompleted(c.input);
        EXPECT_TRUE(log_->Contains(c.logged));
        EXPECT_FALSE(log_->Contains("age: "));
        EXPECT_TRUE(popup->windowAnimator->IsTriggerSet(ParentalGatePopup::kFailTrigger));
        RunSeconds(popup->delayForFailAnimation);
        EXPECT_EQ(closedRuns, 1);
        Frame();
    }
}

TEST_F(ParentalGateTest, ThePopupGivesOneVerdictHoweverOftenItIsAnswered) {
    Answer("2029");  // age 1
    ParentalGatePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->OnOkButton();
    // An age of 30 would pass on its own; coming after the failed answer it must change nothing.
    popup->OnInputCompleted(std::to_string(kYear - 30));
    RunSeconds(popup->delayForFailAnimation + 0.1);
    EXPECT_EQ(failedRuns, 1);
    EXPECT_EQ(closedRuns, 1);
    EXPECT_EQ(unlockedRuns, 0);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ParentalGateTest, APassedGateRunsItsActionsWithoutAPopupUntilTheSceneEnds) {
    Answer(std::to_string(kYear - 35));
    ASSERT_EQ(unlockedRuns, 1);
    Frame();
    gate->DoAgeVerification();
    // The actions run within the call itself, with no popup and no frame in between.
    EXPECT_EQ(unlockedRuns, 2);
    EXPECT_EQ(Popup(), nullptr);
    // Another gate of the same scene is open too.
    MakeGate()->DoAgeVerification();
    // The open state is static, so a gate that was never asked before is open as well.
    EXPECT_EQ(unlockedRuns, 3);
    EXPECT_EQ(Popup(), nullptr);

    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Next");
    Frame();
    EXPECT_FALSE(ParentalGate::_unlocked);
    // The old gate belonged to the scene that has just been replaced, so the member must point to
    // a new one before it is used.
    gate = MakeGate();
    gate->DoAgeVerification();
    EXPECT_NE(Popup(), nullptr);
    EXPECT_EQ(unlockedRuns, 3);
}

// Forces both keyboard situations in turn, then answers once with OK in place of the Return key.
TEST_F(ParentalGateTest, TheOkButtonShowsOnlyWithoutATouchScreenKeyboard) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        app::KeyboardText::ForceTouchScreenKeyboard(touch);
        gate->DoAgeVerification();
        ParentalGatePopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->okButton->gameObject()->activeSelf(), !touch);
        // Closed before the next round, so that Popup() finds the new popup and not this one.
        popup->OnClosePopup();
        Frame();
    }
    // Without one: typed on the keyboard, confirmed with OK.
    app::KeyboardText::ForceTouchScreenKeyboard(false);
    gate->DoAgeVerification();
    RunSeconds(0.1);
    Type(std::to_string(kYear - 50));
    ASSERT_TRUE(TapNamed("OkButton"));
    EXPECT_EQ(unlockedRuns, 1);
}

TEST_F(ParentalGateTest, ClosingUnansweredRunsTheClosedActionsOnce) {
    gate->DoAgeVerification();
    ASSERT_NE(Popup(), nullptr);
    Frame();
    ASSERT_TRUE(TapNamed("CloseButton"));
    EXPECT_EQ(closedRuns, 1);
    EXPECT_EQ(Popup(), nullptr);

    // The back key closes the newest popup, and only once.
    gate->DoAgeVerification();
    ASSERT_NE(Popup(), nullptr);
    PressBackKey();
    // The second press finds no popup left, so the count goes from 1 to 2 and no further.
    PressBackKey();
    EXPECT_EQ(closedRuns, 2);
    EXPECT_EQ(Popup(), nullptr);
    // A closed popup must also leave the back-key listener, or the next press would go to an
    // object that is gone.
    EXPECT_EQ(app::AndroidBackButtonListener::instance()->current(), nullptr);
    EXPECT_FALSE(ParentalGate::_unlocked);
}

TEST_F(ParentalGateTest, TheDeveloperCodeFromTheSettingsTogglesTheConsole) {
    engine::Config::Global().Set("developer.console_code", "4711");
    Answer("4711");
    // The code is no answer about age: it neither passes, fails nor counts as closing the gate.
    EXPECT_EQ(unlockedRuns + closedRuns + failedRuns, 0);
    EXPECT_FALSE(log_->Contains("age: "));
    Frame();
    EXPECT_EQ(Popup(), nullptr);
    app::DeveloperConsole* console = app::DeveloperConsole::instance();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->isShowing());
    engine::Debug::Log("a line for the makers");
    Frame();
    EXPECT_NE(console->linesText->text().find("a line for the makers"), std::string::npos);

    Answer("4711");
    // The same code again hides the console, and the object itself stays alive for this check.
    EXPECT_FALSE(console->isShowing());
    EXPECT_FALSE(ParentalGate::_unlocked);
    // Only the configured code opens it; the built-in default is then an ordinary answer.
    Answer("7391");
    // Read as a year of birth, this gives an age of -5361.
    EXPECT_TRUE(log_->Contains("age: " + std::to_string(kYear - 7391)));
}

}  // namespace
