// The arithmetic child lock: right and wrong answers with and without the lock screen up, the
// shake, closing, the hub's request, the questions drawn, and the big digit buttons.
#include "app/parental/ChildLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/catalog/DataManager.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/parental/ParentalFixture.h"

using app::ChildLock;
using app::DataManager;
using app::EventHandler;

namespace {

class ChildLockTest : public parentaltest::ParentalTest {
protected:
    void SetUp() override {
        ParentalTest::SetUp();
        lock = app::BuildChildLock();
        ASSERT_NE(lock, nullptr);
        Frame();
    }
    // The card's turn in degrees, -180..180.
    float CardAngle() const {
        const float z = std::fmod(lock->shakeTarget->localEulerAngles().z + 540.0f, 360.0f) - 180.0f;
        return z;
    }
    // The largest turn over the next frames.
    float LargestTurn(int frames) {
        float largest = 0;
        for (int i = 0; i < frames; ++i) {
            Frame();
            largest = std::max(largest, std::abs(CardAngle()));
        }
        return largest;
    }

    ChildLock* lock = nullptr;
};

TEST_F(ChildLockTest, AnswersTable) {
    struct Case {
        int first, second;
        bool lockScreenUp;
        int pressed;
        int unlocked, correct;  // hub events raised
        std::string entryAfter;
        bool shakes;
    };
    const std::vector<Case> cases = {
        {3, 4, false, 7, 1, 0, "", false},  // right: unlocks, entry cleared
        {3, 4, true, 7, 0, 1, "7", false},  // right under the lock screen: the lock hears it
        {3, 4, false, 1, 0, 0, "", true},   // wrong: cleared and shaken
        {3, 4, true, 1, 0, 0, "", true},
        {0, 0, false, 0, 1, 0, "", false},
        {4, 4, false, 8, 1, 0, "", false},
    };
    engine::Random::InitState(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " + " + std::to_string(c.second) + " = " + std::to_string(c.pressed) +
                     (c.lockScreenUp ? " (lock screen)" : ""));
        hub = {};
        DataManager::timeLockShowing = c.lockScreenUp;
        lock->AskQuestion(c.first, c.second);
        EXPECT_EQ(lock->result, c.first + c.second);
        EXPECT_EQ(lock->firstNumberText->text(), std::to_string(c.first));
        EXPECT_EQ(lock->secondNumberText->text(), std::to_string(c.second));
        EXPECT_TRUE(lock->isShowing);
        EXPECT_TRUE(lock->templateImage->gameObject()->activeSelf());
        Frames(30);  // any earlier shake is over

        lock->EnterNumber(c.pressed);
        EXPECT_EQ(hub.unlocked, c.unlocked);
        EXPECT_EQ(hub.correct, c.correct);
        EXPECT_EQ(hub.error, 0);
        EXPECT_EQ(lock->enteredDigits(), c.entryAfter);
        EXPECT_EQ(lock->resultText->text(), c.entryAfter);
        EXPECT_EQ(lock->templateImage->gameObject()->activeSelf(), c.entryAfter.empty());
        EXPECT_EQ(lock->currentNumber, c.entryAfter.empty() ? 0 : c.pressed);
        EXPECT_TRUE(lock->isShowing) << "the control that asked closes the lock";
        // A rotation shake of up to 5 degrees for 0.25 s, ending at rest.
        const float turn = LargestTurn(15);
        if (c.shakes) {
            EXPECT_GT(turn, 0.5f);
            EXPECT_LE(turn, 5.001f);
        } else {
            EXPECT_EQ(turn, 0.0f);
        }
        EXPECT_NEAR(CardAngle(), 0.0f, 1e-3f);
    }
}

TEST_F(ChildLockTest, UnderTheLockScreenTheKeptAnswerDoesNotCarryIntoTheNextQuestion) {
    DataManager::timeLockShowing = true;
    lock->AskQuestion(3, 4);
    lock->EnterNumber(7);
    ASSERT_EQ(hub.correct, 1);
    // A further key makes "73": wrong, cleared.
    lock->EnterNumber(3);
    EXPECT_EQ(lock->enteredDigits(), "");
    lock->EnterNumber(7);
    lock->AskQuestion(1, 1);
    EXPECT_EQ(lock->enteredDigits(), "");
    lock->EnterNumber(2);
    EXPECT_EQ(hub.correct, 3);
}

TEST_F(ChildLockTest, ClosingHidesTheLockAndRaisesTheError) {
    EventHandler::OnShowChildLock();
    EXPECT_TRUE(lock->isShowing);
    ASSERT_TRUE(TapNamed("CloseButton"));
    EXPECT_FALSE(lock->isShowing);
    EXPECT_EQ(hub.error, 1);
    // Hidden, its digits take no taps and automation does not find them.
    Frame();
    EXPECT_EQ(engine::GameObject::Find("Digit7"), nullptr);
    lock->Hide();  // the asker closing it after a right answer: the same event
    EXPECT_EQ(hub.error, 2);
    // The back key closes the open lock, and only the lock.
    lock->GenerateQuestion();
    PressBackKey();
    EXPECT_FALSE(lock->isShowing);
    EXPECT_EQ(hub.error, 3);
    EXPECT_EQ(log_->Count("Child lock closed"), 3);
    PressBackKey();
    EXPECT_EQ(hub.error, 3);
}

TEST_F(ChildLockTest, TheHubsRequestAsksANewQuestionOfEveryAnsweringLock) {
    auto* own = app::BuildChildLock();
    own->answersShowChildLock = false;  // a lock only its owner opens
    Frame();
    EXPECT_EQ(ChildLock::FindAnswering(), lock);
    EventHandler::OnShowChildLock();
    EXPECT_TRUE(lock->isShowing);
    EXPECT_FALSE(own->isShowing);
    // The digits are real buttons: tapping the right one answers.
    Frame();
    ASSERT_TRUE(TapNamed("Digit" + std::to_string(lock->result)));
    EXPECT_EQ(hub.unlocked, 1);
    // Destroyed, it no longer answers.
    engine::Object::Destroy(lock->gameObject());
    Frame();
    EventHandler::OnShowChildLock();
    EXPECT_EQ(EventHandler::onShowChildLock.size(), 0u);
}

TEST_F(ChildLockTest, QuestionsUseEveryPairFromZeroToFour) {
    engine::Random::InitState(17);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 1000; ++i) {
        lock->GenerateQuestion();
        ASSERT_GE(lock->first, 0);
        ASSERT_LE(lock->first, 4);
        ASSERT_GE(lock->second, 0);
        ASSERT_LE(lock->second, 4);
        ASSERT_EQ(lock->result, lock->first + lock->second);
        seen.insert({lock->first, lock->second});
    }
    EXPECT_EQ(seen.size(), 25u);
}

TEST_F(ChildLockTest, TheDigitsAreBigTargets) {
    lock->GenerateQuestion();
    Frame();
    for (int digit = 0; digit <= 9; ++digit) {
        auto* go = engine::GameObject::Find("Digit" + std::to_string(digit));
        ASSERT_NE(go, nullptr) << digit;
        const engine::Vector2 size = static_cast<engine::ui::RectTransform*>(go->transform())->sizeDelta();
        EXPECT_GE(std::min(size.x, size.y), 96.0f) << digit;
        EXPECT_EQ(engine::ui::UIQuery::ShownText(go).value_or(""), std::to_string(digit));
    }
}

}  // namespace
