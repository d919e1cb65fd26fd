// The scroll tick: only past the interval, not over itself, at its pitch range and level.
#include "app/shell/ScrollSound.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/shell/ShellFixture.h"

using app::ScrollSound;

namespace {

class ScrollSoundTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        audio.Init(true);
        audio.Attach(eng());
        auto* canvas = engine::ui::CreateCanvas("Canvas")->transform();
        content = static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject("Content", canvas)->transform());
        sound = engine::GameObject::Create("ScrollSound")->AddComponent<ScrollSound>();
        sound->content = content;
        auto clip = engine::AudioClip::Create("tick", 4800, 1, 48000);  // 0.1 s
        sound->scrollSound = clip;
        Frame();
    }
    void TearDown() override {
        audio.Shutdown();
        ShellTest::TearDown();
    }
    void ScrollTo(float x) {
        content->SetAnchoredPosition({x, 0});
        sound->PlayScrollSound();
    }
    engine::AudioEngine audio;
    engine::ui::RectTransform* content = nullptr;
    ScrollSound* sound = nullptr;
};

TEST_F(ScrollSoundTest, TicksOncePastTheIntervalAndNotOverItself) {
    ScrollTo(-2.9f);  // truncated to 2 (made positive): not more than 2 from 0
    EXPECT_EQ(sound->value, 2);
    EXPECT_EQ(sound->lastValue, 0);
    EXPECT_FALSE(sound->audioSource->isPlaying());

    ScrollTo(-3.5f);
    EXPECT_EQ(sound->lastValue, 3);
    ASSERT_TRUE(sound->audioSource->isPlaying());
    const float pitch = sound->audioSource->pitch();
    EXPECT_GE(pitch, ScrollSound::kMinPitch);
    EXPECT_LE(pitch, ScrollSound::kMaxPitch);
    EXPECT_FLOAT_EQ(sound->audioSource->volume(), 0.5f);

    ScrollTo(-40);  // still ticking: the place is kept, the tick is not restarted
    EXPECT_EQ(sound->lastValue, 40);
    EXPECT_FLOAT_EQ(sound->audioSource->pitch(), pitch);

    RunSeconds(0.3);
    EXPECT_FALSE(sound->audioSource->isPlaying());
    sound->checkY = true;  // the vertical position now: 0, 40 away
    ScrollTo(-40);
    EXPECT_EQ(sound->lastValue, 0);
    EXPECT_TRUE(sound->audioSource->isPlaying());
}

}  // namespace
