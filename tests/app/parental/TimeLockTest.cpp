// The screen-time lock: falling due on the first frame a minute of real time later (also with
// the app in the background), pausing the video controls once, the unlock through its own child
// lock, and one lock for the run that covers every scene.
#include "app/parental/TimeLock.h"

#include <gtest/gtest.h>

#include <string>

#include "app/catalog/DataManager.h"
#include "app/parental/ChildLock.h"
#include "app/parental/IVideoControls.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "app/shell/AndroidBackButton.h"
#include "app/shell/AndroidEscapeQuitter.h"
#include "engine/input/Input.h"
#include "tests/app/parental/ParentalFixture.h"

using app::DataManager;
using app::TimeLock;

namespace {

// What the video player's controls will be, as far as the lock is concerned.
class FakeVideoControls : public engine::Behaviour, public app::IVideoControls {
public:
    // Counts the calls as well as setting the state, so a lock that paused again on later frames
    // would show up as a count above 1.
    void PauseVideo() override {
        ++pauses;
        playing = false;
    }
    int pauses = 0;
    bool playing = true;
};

class TimeLockTest : public parentaltest::ParentalTest {
protected:
    // Two scenes are registered, and only "VideoPlayer" has controls to pause. It is loaded before
    // the lock is made, so the tests start with a video playing. A failed assertion here keeps the
    // test body from running with a null lock.
    void SetUp() override {
        ParentalTest::SetUp();
        engine::SceneManager::RegisterScene("Home", [](engine::Scene&) { MakeCanvas(); });
        engine::SceneManager::RegisterScene("VideoPlayer", [](engine::Scene&) {
            MakeCanvas();
            engine::GameObject::Create("VideoControls")->AddComponent<FakeVideoControls>();
        });
        engine::SceneManager::LoadScene("VideoPlayer");
        Frame();
        TimeLock::Template();
        Frame();
        lock = TimeLock::instance();
        ASSERT_NE(lock, nullptr);
    }
    static FakeVideoControls* Video() { return engine::FindObjectOfType<FakeVideoControls>(); }
    static engine::GameObject* LockScreen() { return engine::GameObject::Find("LockScreen"); }
    // Answers the lock's own child lock right.
    void Unlock() {
        // An assertion in a helper leaves only the helper, not the test that called it. The
        // question has to be open before its result is read and the matching digit tapped.
        ASSERT_TRUE(TapNamed("UnlockButton"));
        ASSERT_TRUE(lock->childLock->isShowing);
        ASSERT_TRUE(TapNamed("Digit" + std::to_string(lock->childLock->result)));
    }

    TimeLock* lock = nullptr;
};

TEST_F(TimeLockTest, ArmedForAMinuteItLocksOnTheFirstFrameAMinuteLaterAndPausesTheVideoOnce) {
    TimeLock::Arm(1);
    EXPECT_TRUE(DataManager::timeLockOn);
    EXPECT_EQ(DataManager::timeInMinutes, 1);
    // At 60 frames a second a minute is 3600 frames, so 3599 frames end one frame short, at about
    // 59.98 s, and nothing may have happened yet.
    Frames(3599);
    EXPECT_EQ(LockScreen(), nullptr);
    EXPECT_EQ(hub.activated, 0);
    EXPECT_EQ(Video()->pauses, 0);
    Frame();  // exactly 60 s of real time since arming
    EXPECT_NE(LockScreen(), nullptr);
    EXPECT_EQ(hub.activated, 1);
    EXPECT_EQ(Video()->pauses, 1);
    EXPECT_TRUE(DataManager::timeLockShowing);
    // Falling due also disarms the timer and zeroes its due time. That is why the 600 frames
    // below, ten more seconds, bring neither a second activation nor a second pause.
    EXPECT_FALSE(DataManager::timeLockOn);
    EXPECT_EQ(DataManager::timeToLock, 0.0f);
    EXPECT_EQ(log_->Count("Screen time is up: the app is locked"), 1);
    Frames(600);
    EXPECT_EQ(hub.activated, 1);
    EXPECT_EQ(Video()->pauses, 1);

    Unlock();
    EXPECT_EQ(hub.correct, 1);
    // A right answer normally raises the general unlock event. Under the lock screen only the
    // correct-answer event is raised, so no other control takes the answer for its own.
    EXPECT_EQ(hub.unlocked, 0) << "under the lock screen the answer is the lock's";
    Frame();
    EXPECT_EQ(LockScreen(), nullptr);
    EXPECT_FALSE(DataManager::timeLockShowing);
    EXPECT_FALSE(DataManager::timeLockOn);
    EXPECT_FALSE(lock->childLock->isShowing);
    EXPECT_TRUE(log_->Contains("Screen-time lock unlocked"));
    // 3700 frames run 100 frames past another full minute, enough for a timer that was still armed
    // to fall due again.
    Frames(3700);
    EXPECT_EQ(hub.activated, 1) << "disarmed: it does not come again";
}

TEST_F(TimeLockTest, TimeInTheBackgroundCountsAndAWrongAnswerKeepsTheLock) {
    TimeLock::Arm(1);
    Frames(60);
    eng().SetPaused(true);
    // One second has passed before the pause and 70 more pass during it, so 71 s of real time are
    // over while the lock has had no frame to notice. The first frame after resuming must find it
    // overdue.
    Frames(70 * 60);
    EXPECT_EQ(LockScreen(), nullptr) << "a paused app runs no components";
    eng().SetPaused(false);
    Frame();
    EXPECT_NE(LockScreen(), nullptr);
    EXPECT_EQ(hub.activated, 1);

    ASSERT_TRUE(TapNamed("UnlockButton"));
    // Adding one and wrapping at ten gives a digit that is never the right one: 4 becomes 5, and 9
    // becomes 0.
    const int wrong = (lock->childLock->result + 1) % 10;
    ASSERT_TRUE(TapNamed("Digit" + std::to_string(wrong)));
    Frame();
    EXPECT_NE(LockScreen(), nullptr);
    EXPECT_TRUE(DataManager::timeLockShowing);
    EXPECT_EQ(hub.correct, 0);
}

TEST_F(TimeLockTest, WithoutVideoControlsNothingIsPausedAndTheLockCoversEveryScene) {
    engine::SceneManager::LoadScene("Home");
    Frame();
    // The same object must survive the load, as a fresh lock would not match the pointer kept in
    // the fixture.
    ASSERT_EQ(TimeLock::instance(), lock) << "kept across scene loads";
    TimeLock::Arm(1);
    Frames(3600);
    EXPECT_NE(LockScreen(), nullptr);
    EXPECT_EQ(hub.activated, 1);
    engine::SceneManager::LoadScene("VideoPlayer");
    Frame();
    EXPECT_NE(LockScreen(), nullptr);
    // These controls were created with the scene just loaded, after the lock had fallen due.
    // Covering a new scene does not repeat the pause, so their count starts and stays at 0.
    EXPECT_EQ(Video()->pauses, 0) << "it came before this scene";

    // The lock screen takes every touch: the scene beneath is out of reach.
    auto* go = engine::ui::CreateUIObject("PlayButton", engine::GameObject::Find("Canvas")->transform());
    static_cast<engine::ui::RectTransform*>(go->transform())->SetSizeDelta({400, 400});
    go->AddComponent<engine::ui::Image>();
    int presses = 0;
    go->AddComponent<engine::ui::Button>()->onClick.Add([&] { ++presses; });
    Frame();
    // The tap itself succeeds, which only says that the touch was made at the button's place; the
    // press count shows whether it got through.
    ASSERT_TRUE(TapObject(go));
    EXPECT_EQ(presses, 0);
    Unlock();
    // The lock screen is gone only after a frame, so the second tap has to wait for it. The same
    // touch then reaches the button.
    Frame();
    ASSERT_TRUE(TapObject(go));
    EXPECT_EQ(presses, 1);
}

// The lock state is held in DataManager and not in the lock object, so it outlives the older lock
// and the newcomer can carry on from it.
TEST_F(TimeLockTest, ANewcomerReplacesTheOlderLockAndKeepsTheAppLocked) {
    TimeLock::Arm(1);
    Frames(3600);
    ASSERT_TRUE(DataManager::timeLockShowing);
    TimeLock::Template();
    Frame();
    Frame();
    TimeLock* newcomer = TimeLock::instance();
    ASSERT_NE(newcomer, nullptr);
    EXPECT_NE(newcomer, lock);
    EXPECT_EQ(engine::FindObjectsOfType<TimeLock>(true).size(), 1u);
    ASSERT_NE(LockScreen(), nullptr) << "the newcomer puts its own lock screen up";
    // Taking over an existing lock is not a new activation, so the count from the first lock
    // stands.
    EXPECT_EQ(hub.activated, 1);
    // Unlock works through the fixture's pointer, which still refers to the replaced lock. It must
    // be moved to the newcomer before anything is read through it.
    lock = newcomer;
    Unlock();
    Frame();
    EXPECT_EQ(LockScreen(), nullptr);
    EXPECT_FALSE(DataManager::timeLockShowing);
}

TEST_F(TimeLockTest, TheLocksOwnChildLockIgnoresOtherControlsRequests) {
    app::EventHandler::OnShowChildLock();
    EXPECT_FALSE(lock->childLock->isShowing);
    // Its own question is opened by a direct call, never by the shared request event raised above,
    // which is meant for the ordinary child lock.
    lock->ShowCalculator();
    EXPECT_TRUE(lock->childLock->isShowing);
}

// Under the lock screen the back key leads nowhere: not out of the app, not back a scene; the
// lock's own question takes it while open, and once unlocked the key works again.
TEST_F(TimeLockTest, TheBackKeyLeadsNowhereUnderTheLockScreen) {
    engine::GameObject::Create("Quitter")->AddComponent<app::AndroidEscapeQuitter>();
    auto* back = engine::GameObject::Create("Back")->AddComponent<app::AndroidBackButton>();
    int backs = 0;
    // Both receivers of the key are present: this action counts steps back, and the quitter would
    // end the app. Each must stay silent while the lock screen is up.
    back->_onEscapeClicked = {[&] { ++backs; }};
    TimeLock::Arm(1);
    // A tenth of a second past the minute, so this test does not depend on the exact frame on
    // which the lock falls due.
    RunSeconds(60.1);
    ASSERT_NE(LockScreen(), nullptr);
    auto escape = [this] {
        // Down and up go into separate frames. The release matters because the key acts when it
        // goes down, and a key still held could not go down again for the next press.
        Frame([] { engine::Input::FeedKey(engine::KeyCode::Escape, true); });
        Frame([] { engine::Input::FeedKey(engine::KeyCode::Escape, false); });
    };
    escape();
    Frame();
    EXPECT_FALSE(eng().quitRequested());
    EXPECT_EQ(backs, 0);
    EXPECT_NE(LockScreen(), nullptr);

    ASSERT_TRUE(TapNamed("UnlockButton"));
    ASSERT_TRUE(lock->childLock->isShowing);
    escape();  // closes the question, the lock screen stays
    RunSeconds(1);
    EXPECT_FALSE(lock->childLock->isShowing);
    EXPECT_NE(LockScreen(), nullptr);
    EXPECT_FALSE(eng().quitRequested());

    // The question was closed without an answer, so the helper opens it again through the unlock
    // button before answering.
    Unlock();
    RunSeconds(1);
    EXPECT_EQ(LockScreen(), nullptr);
    escape();
    // One press now reaches both receivers: the back action runs once and the quitter asks to
    // quit.
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(eng().quitRequested());
}

}  // namespace
