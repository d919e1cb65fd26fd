// The splash loader: its wait, the skip by a tap, the fades and the held-back activation.
#include "app/shell/LoadLevelOnClick.h"

#include <gtest/gtest.h>

#include "app/shell/Fade.h"
#include "engine/core/GameObject.h"
#include "tests/app/shell/ShellFixture.h"

using app::LoadLevelOnClick;
using engine::SceneManager;

namespace {

class LoadLevelOnClickTest : public shelltest::ShellTest {
protected:
    void Start(bool clickToSkip, bool fadeOut) {
        SceneManager::RegisterScene("Splash", [=](engine::Scene&) {
            auto* splash = engine::GameObject::Create("Splash")->AddComponent<LoadLevelOnClick>();
            splash->nextLevel = "Next";
            splash->clickToSkip = clickToSkip;
            splash->fadeOut = fadeOut;
        });
        SceneManager::RegisterScene("Next", [](engine::Scene&) {});
        SceneManager::LoadScene("Splash");
        Frame();
    }
    // Seconds from now until "Next" is active.
    double SecondsToNext() {
        const double begin = engine::Time::timeD;
        EXPECT_TRUE(RunUntil([] { return ActiveScene() == "Next"; }, 600));
        return engine::Time::timeD - begin;
    }
};

TEST_F(LoadLevelOnClickTest, WaitsItsTimeThenFadesOutAndActivates) {
    Start(true, true);
    // Fade-in 0.5 s runs meanwhile; then 2 s in all, then the 0.5 s fade-out.
    EXPECT_NEAR(SecondsToNext(), 2.5, 0.1);
}

TEST_F(LoadLevelOnClickTest, ATapDuringTheFadeInSkipsOnceTheFadeInIsDone) {
    Start(true, true);
    Frames(10);
    ASSERT_TRUE(app::Fade::instance() && app::Fade::instance()->fading);
    Tap();
    // The fade-in ends (0.5 s from the start), then the 0.5 s fade-out: about 0.8 s from now.
    EXPECT_NEAR(SecondsToNext(), 0.8, 0.1);
}

TEST_F(LoadLevelOnClickTest, WithoutSkipOrFadeOutItActivatesAtItsTime) {
    Start(false, false);
    Tap();
    EXPECT_NEAR(SecondsToNext(), 2.0 - 3.0 / 60.0, 0.05);
}

}  // namespace
