// The screen fader: one canvas, alpha steps by the smoothed frame time, completion once, touches
// caught only while needed, and a request during a running fade dropped with its completion.
#include "app/shell/Fade.h"

#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/app/shell/ShellFixture.h"

using app::Fade;
using engine::Color;

namespace {

class FadeTest : public shelltest::ShellTest {
protected:
    static float Alpha() { return Fade::instance()->image->color.a; }
    static int Canvases() { return static_cast<int>(engine::FindObjectsOfType<Fade>().size()); }
};

TEST_F(FadeTest, FadesOnceFromStartToEndThenRunsTheCompletionOnce) {
    int done = 0;
    Fade::FadeScreen(1.0f, 0.0f, 0.5f, Color::black(), [&] { ++done; });
    ASSERT_NE(Fade::instance(), nullptr);
    EXPECT_EQ(Canvases(), 1);
    auto* canvas = Fade::instance()->GetComponentInParent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, Fade::kSortingOrder);
    // Set-up shows the fade colour at the start alpha at once, before the fader has started.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(Fade::instance()->fading);

    Frame();  // the fader starts and its fade begins: touches are caught from now on
    EXPECT_TRUE(Fade::instance()->fading);
    EXPECT_TRUE(Fade::instance()->image->raycastTarget);
    float last = Alpha();
    int frames = 1;
    while (Fade::instance()->fading && frames < 100) {
        Frame();
        ++frames;
        EXPECT_LE(Alpha(), last);
        last = Alpha();
    }
    // 0.5 s of 1/60 s steps: the fade ends 30 frames after it began.
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);  // no veil left over
    EXPECT_FALSE(Fade::instance()->image->raycastTarget);
    RunSeconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(FadeTest, ARequestWhileFadingIsDroppedWithItsCompletion) {
    int first = 0, second = 0;
    Fade::FadeScreen(0.0f, 1.0f, 0.5f, Color::black(), [&] { ++first; });
    Frames(5);
    Fade::FadeScreen(1.0f, 0.0f, 0.2f, Color::white(), [&] { ++second; });
    EXPECT_EQ(Fade::instance()->fadeColor, Color::black());
    RunSeconds(1.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Canvases(), 1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // A fade to opaque keeps catching touches: the screen stays covered.
    EXPECT_TRUE(Fade::instance()->image->raycastTarget);
}

TEST_F(FadeTest, AnIdleFaderIsReusedAndStartsAtOnce) {
    int done = 0;
    Fade::FadeScreen(0.0f, 1.0f, 0.1f, Color::black(), [&] { ++done; });
    RunSeconds(0.5);
    ASSERT_EQ(done, 1);
    Fade* fader = Fade::instance();

    Fade::FadeScreen(1.0f, 0.0f, 0.1f, Color::white(), [&] { ++done; });
    EXPECT_EQ(Fade::instance(), fader);
    EXPECT_TRUE(fader->fading);  // started now, not at a later Start
    EXPECT_EQ(fader->image->color, Color::white());
    RunSeconds(0.5);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Canvases(), 1);
}

TEST_F(FadeTest, TheNextSceneGetsANewFader) {
    engine::SceneManager::RegisterScene("A", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("B", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("A");
    Frame();
    Fade::FadeScreen(0.0f, 1.0f, 0.1f, Color::black(), {});
    Frames(2);
    ASSERT_NE(Fade::instance(), nullptr);
    engine::SceneManager::LoadScene("B");
    Frame();
    EXPECT_EQ(Fade::instance(), nullptr);
    int done = 0;
    Fade::FadeScreen(1.0f, 0.0f, 0.1f, Color::black(), [&] { ++done; });
    RunSeconds(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Fade::instance()->gameObject()->scene()->name(), "B");
}

}  // namespace
