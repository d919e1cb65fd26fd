// The word-picture menu on its real scene: the strips' wrap-around glides, the spoken word's
// debounce, the three steps with their locked frames, the sound switch, play to the right
// scene and the strips restored on return.
#include <gtest/gtest.h>

#include <cmath>

#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/BildLekManager.h"
#include "app/games/wordgame/SwipeSelector.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/wordgame/WordGameFixture.h"

using namespace app;
using engine::GameObject;

namespace {

class MenuTest : public wordtest::WordGameTest {};

TEST_F(MenuTest, UiStripWrapsAtBothEndsGlidingInFromOneStepBeyond) {
    auto* m = Menu();
    ASSERT_NE(m, nullptr);
    SwipeSelector* verbs = m->verbSelector.get();
    const float grid = verbs->gridSize;
    ASSERT_EQ(verbs->maxValue, 3);
    EXPECT_EQ(verbs->currentSelectedObject, "Ride");

    // Up on the first picture: the strip jumps one step beyond the end and glides to the last.
    verbs->MoveUp();
    EXPECT_FLOAT_EQ(verbs->StripY(), verbs->maxYPosition + grid);
    EXPECT_FLOAT_EQ(verbs->nextPosition, 3 * grid);
    EXPECT_EQ(verbs->currentSelectedID, 3);
    RunSeconds(1.0);
    EXPECT_NEAR(verbs->StripY(), 3 * grid, 0.5f);
    EXPECT_EQ(verbs->currentSelectedObject, "Paint");

    // Down on the last: it jumps to -grid and glides to the first.
    verbs->MoveDown();
    EXPECT_FLOAT_EQ(verbs->StripY(), -grid);
    EXPECT_FLOAT_EQ(verbs->nextPosition, 0);
    EXPECT_EQ(verbs->currentSelectedID, 0);
    RunSeconds(1.0);
    EXPECT_EQ(verbs->currentSelectedObject, "Ride");
    verbs->MoveDown();
    RunSeconds(1.0);
    EXPECT_EQ(verbs->currentSelectedObject, "Eat");
}

TEST_F(MenuTest, CharacterColumnWrapsBothWays) {
    auto* m = Menu();
    SwipeSelector* column = m->characterSelector.get();
    const float grid = column->gridSize;
    EXPECT_EQ(column->maxValue, 2);
    EXPECT_FLOAT_EQ(column->maxYPosition, -2 * grid);
    EXPECT_EQ(column->currentSelectedObject, "Pimmi");
    // Back from the first wraps to the last, gliding in from one step below it.
    column->MoveDown();
    EXPECT_FLOAT_EQ(column->StripY(), -3 * grid);
    EXPECT_FLOAT_EQ(column->nextPosition, -2 * grid);
    RunSeconds(1.0);
    EXPECT_EQ(column->currentSelectedObject, "Tullo");
    // Onward from the last wraps to the first, from one step above.
    column->MoveUp();
    EXPECT_FLOAT_EQ(column->StripY(), grid);
    EXPECT_FLOAT_EQ(column->nextPosition, 0);
    RunSeconds(1.0);
    EXPECT_EQ(column->currentSelectedObject, "Pimmi");
}

TEST_F(MenuTest, QuickStepsSpeakOnlyTheLastWord) {
    auto* m = Menu();
    SwipeSelector* verbs = m->verbSelector.get();
    // Three presses within 0.3 s: Eat, Hug, Paint; only "paint" is said.
    verbs->MoveDown();
    RunSeconds(0.1);
    verbs->MoveDown();
    RunSeconds(0.1);
    verbs->MoveDown();
    RunSeconds(0.25);
    EXPECT_EQ(log_->Count("OrdBildLek: says"), 0);
    RunSeconds(0.2);
    EXPECT_EQ(log_->Count("OrdBildLek: says"), 1);
    EXPECT_TRUE(log_->Contains("OrdBildLek: says paint"));
    EXPECT_TRUE(m->speaker->isPlaying());
}

TEST_F(MenuTest, StepsUnlockFramesInTurnAndPlayButtonPopsLast) {
    auto* m = Menu();
    EXPECT_FALSE(m->playButton->activeSelf());
    EXPECT_TRUE(m->characterFrameFrozen->activeSelf());
    EXPECT_TRUE(m->objectFrameFrozen->activeSelf());
    EXPECT_FALSE(m->characterFrameArrows[0]->raycastTarget);

    m->OnPressedOk();
    EXPECT_EQ(m->currentIndex, 1);
    EXPECT_FALSE(m->characterFrameFrozen->activeSelf());
    EXPECT_TRUE(m->characterFrameArrows[0]->raycastTarget);
    EXPECT_EQ(m->characterFrameArrows[0]->sprite, m->redArrow);
    EXPECT_TRUE(m->verbSelector->isLocked);
    EXPECT_FALSE(m->verbCharacterFrameArrows[0]->gameObject()->activeSelf());
    EXPECT_TRUE(m->objectFrameFrozen->activeSelf());

    m->OnPressedOk();
    EXPECT_EQ(m->currentIndex, 2);
    EXPECT_FALSE(m->objectFrameFrozen->activeSelf());
    EXPECT_TRUE(m->characterSelector->isLocked);

    m->OnPressedOk();
    EXPECT_EQ(m->currentIndex, 2);
    EXPECT_TRUE(m->objectSelector->isLocked);
    EXPECT_TRUE(m->playButton->activeSelf());
    EXPECT_FALSE(m->buttonParent->gameObject()->activeSelf());
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);  // the pop
}

TEST_F(MenuTest, SoundSwitchSilencesWordsAndPopButNotClicks) {
    engine::PlayerPrefs::SetInt(BildLekManager::kSoundKey, 0);
    auto* m = Menu();
    EXPECT_FALSE(m->soundOn);
    EXPECT_FALSE(m->soundImage->activeSelf());
    m->verbSelector->MoveDown();
    EXPECT_TRUE(m->verbSelector->audioSource->isPlaying());  // the step's click
    RunSeconds(0.6);
    EXPECT_FALSE(log_->Contains("OrdBildLek: says"));
    m->OnPressedOk();
    EXPECT_TRUE(m->buttonSource->isPlaying());  // the OK click
    m->OnPressedOk();
    m->OnPressedOk();
    EXPECT_TRUE(m->playButton->activeSelf());
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);  // no pop

    m->ToggleSound();
    EXPECT_TRUE(m->soundOn);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BildLekManager::kSoundKey), 1);
    EXPECT_TRUE(m->soundImage->activeSelf());
}

TEST_F(MenuTest, PineappleSpeaksNoWord) {
    auto* m = Menu();
    Step(m->verbSelector.get(), 1, true);  // Eat
    m->OnPressedOk();
    m->OnPressedOk();
    RunSeconds(0.5);
    Step(m->objectSelector.get(), 2, true);  // Apple, Banana, IceCream
    EXPECT_TRUE(log_->Contains("OrdBildLek: says glass"));
    const int said = log_->Count("OrdBildLek: says");
    Step(m->objectSelector.get(), 1, true);  // Pineapple
    EXPECT_EQ(m->objectSelector->currentSelectedObject, "Pineapple");
    EXPECT_EQ(log_->Count("OrdBildLek: says"), said);
    EXPECT_FALSE(m->speaker->isPlaying());
}

TEST_F(MenuTest, PlayHandsTheChoicesOverAndReturnRestoresTheStrips) {
    struct Case {
        int verb;
        const char* scene;
    };
    for (const Case c : {Case{3, kWordGameDrawingScene}, Case{2, kWordGameAnimationScene}}) {
        BildLekData::Reset();
        auto* m = Menu();
        Play(m, c.verb, 1, 2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene);
        EXPECT_TRUE(BildLekData::hasOpened);
        EXPECT_EQ(static_cast<int>(BildLekData::verb), c.verb);
        EXPECT_EQ(BildLekData::verbIndex, c.verb);
        const engine::Vector2 verbPos = BildLekData::verbSwiperPos;
        const engine::Vector2 objectPos = BildLekData::objectSwiperPos;
        const engine::Vector3 columnPos = BildLekData::tumsarSwiperPos;
        EXPECT_EQ(verbPos.y, 360.0f * static_cast<float>(c.verb));
        EXPECT_EQ(columnPos.y, -12.0f);

        // Back in the menu: the same verb and strips, the steps from the start.
        m = Menu();
        EXPECT_EQ(m->currentIndex, 0);
        EXPECT_EQ(m->verbSelector->currentSelectedID, c.verb);
        EXPECT_EQ(m->verbSelector->swipe2DObject->anchoredPosition().y, verbPos.y);
        EXPECT_EQ(m->objectSelector->swipe2DObject->anchoredPosition().y, objectPos.y);
        EXPECT_EQ(m->characterSelector->swipeCameraObject->localPosition().y, columnPos.y);
        RunSeconds(0.5);
        EXPECT_EQ(m->characterSelector->currentSelectedObject, BildLekData::tumsare);
        EXPECT_EQ(m->objectSelector->currentSelectedObject, wordgame::ObjectName(BildLekData::bildLekObject));
        EXPECT_TRUE(m->characterFrameFrozen->activeSelf());
    }
}

}  // namespace
