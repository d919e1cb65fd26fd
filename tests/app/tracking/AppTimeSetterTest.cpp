// The screen-time timer control with its real texts and border image.
#include "app/tracking/AppTimeSetter.h"

#include <gtest/gtest.h>

#include "app/catalog/DataManager.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

using namespace app;
using engine::GameObject;

namespace {

// DataManager keeps the timer state in static fields that outlive a test, so they are reset both
// before and after each one.
class TimerControl : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataManager::ResetFields();
        // Two separate sprites, so that comparing pointers shows which border is in use: 0 while
        // idle, 1 while armed.
        for (int i = 0; i < 2; ++i) sprites[i] = engine::Sprite::Create(engine::Texture2D::Create(4, 4, "border"));
    }
    void TearDown() override {
        DataManager::ResetFields();
        EngineTest::TearDown();
    }
    // Wires up the whole control before its first step, because Start already writes to the texts
    // and the border. A test that wants an armed timer must set the DataManager fields before
    // calling this.
    AppTimeSetter* MakeControl() {
        auto* root = GameObject::Create("ScreenTime");
        display = GameObject::Create("Minutes", root->transform())->AddComponent<engine::ui::Text>();
        button = GameObject::Create("StartButton", root->transform())->AddComponent<engine::ui::Text>();
        border = GameObject::Create("Border", root->transform())->AddComponent<engine::ui::Image>();
        auto* control = root->AddComponent<AppTimeSetter>();
        control->timeDisplay = display;
        control->buttonText = button;
        control->borderImage = border;
        control->timerBorder = {sprites[0], sprites[1]};
        Step();  // Start
        return control;
    }

    std::shared_ptr<engine::Sprite> sprites[2];
    engine::ui::Text* display = nullptr;
    engine::ui::Text* button = nullptr;
    engine::ui::Image* border = nullptr;
};

TEST_F(TimerControl, ShowsThirtyAtFirstUseAndNeverGoesBelowOne) {
    auto* control = MakeControl();
    EXPECT_EQ(display->text(), "30");
    EXPECT_EQ(control->currentMinutes, 30);
    // Forty presses from 30 would reach -10. The value stops at 1 after 29 of them, and the rest
    // change nothing.
    for (int i = 0; i < 40; ++i) control->DecreaseTime();
    EXPECT_EQ(display->text(), "1");
    EXPECT_EQ(control->currentMinutes, 1);
    control->IncreaseTime();
    EXPECT_EQ(display->text(), "2");
    // Even a value put below 1 from outside is shown and armed as 1.
    control->currentMinutes = -5;
    control->DecreaseTime();
    EXPECT_EQ(display->text(), "1");
    // Changing the minutes only sets up the control; the lock is not armed until the timer is
    // started.
    EXPECT_FALSE(DataManager::timeLockOn);
}

TEST_F(TimerControl, StartingArmsTheLockAndCancellingDisarmsIt) {
    auto* control = MakeControl();
    // Moves the clock away from zero. The deadline is the present real time plus 31 * 60 = 1860
    // seconds, so one that left out the present time would be two seconds off.
    Step(120);  // two seconds of real time
    control->IncreaseTime();  // 31
    control->ToggleTimer();
    EXPECT_TRUE(DataManager::timeLockOn);
    EXPECT_EQ(DataManager::timeInMinutes, 31);
    EXPECT_NEAR(DataManager::timeToLock, engine::Time::realtimeD + 31 * 60, 1e-3);
    EXPECT_EQ(button->text(), "Cancel");
    EXPECT_EQ(border->sprite, sprites[1]);

    control->ToggleTimer();
    EXPECT_FALSE(DataManager::timeLockOn);
    EXPECT_EQ(DataManager::timeToLock, 0);
    EXPECT_EQ(DataManager::timeInMinutes, 0);
    EXPECT_EQ(button->text(), "start timer");
    EXPECT_EQ(border->sprite, sprites[0]);
    // Cancelling clears the shared minutes but not the chosen ones, so 31 is still offered for the
    // next start.
    EXPECT_EQ(display->text(), "31");
}

TEST_F(TimerControl, OpenedWhileArmedShowsTheArmedStateAndItsMinutes) {
    DataManager::timeLockOn = true;
    DataManager::timeInMinutes = 45;
    // With a lock already running, the control takes its minutes from the shared field and not
    // from the first-use value of 30.
    DataManager::timeToLock = 1000;
    auto* control = MakeControl();
    EXPECT_EQ(button->text(), "Cancel");
    EXPECT_EQ(border->sprite, sprites[1]);
    EXPECT_EQ(display->text(), "45");
    control->CancelTimer();
    EXPECT_EQ(display->text(), "45");
    // CancelTimer has just cleared the shared minutes, so the 45 armed here comes from the
    // control's own value.
    control->SetTimer();
    EXPECT_EQ(DataManager::timeInMinutes, 45);
}

}  // namespace
