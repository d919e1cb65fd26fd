// The first logo scene: the sound sequence heard clip by clip at the table's times (each logo
// clip here is a short tone of its own level, so the mix tells which clip began in which
// frame), the transition at its end, and taps that skip it.
#include "app/shell/LogoLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/shell/Fade.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "tests/app/shell/ShellFixture.h"

using app::LogoLogic;
using engine::SceneManager;

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kClipSeconds = 0.03;  // shorter than the shortest gap of the sequence

// A mono 16-bit WAV holding `level` throughout.
void WriteConstantWav(const fs::path& file, float level) {
    const uint32_t frames = static_cast<uint32_t>(kClipSeconds * kRate);
    const int16_t sample = static_cast<int16_t>(std::lround(level * 32767.0f));
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    fs::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + frames * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, kRate);
    u32(o, kRate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) o.write(reinterpret_cast<const char*>(&sample), 2);
}

// The clips by file, at levels in powers of two, so every sum of clips sounding together is
// unique.
const std::map<std::string, float> kClipLevels = {
    {"PopZ", 0.01f},    {"F-hopp1", 0.02f},          {"F-hopp2", 0.04f},
    {"Zembrio", 0.08f}, {"KlockspelBlomma1", 0.16f}, {"Ballong3", 0.32f},
};

struct Heard {
    std::string clips;  // "PopZ" or "Ballong3+PopZ"
    double time;
};

class LogoLogicTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const auto& [name, level] : kClipLevels) WriteConstantWav(assets.path / "Logo/Sounds" / (name + ".wav"), level);
        engine::Resources::SetRoot(assets.path);
        audio.Init(true);
        audio.Attach(eng());
        audio.nullDevice()->SetCapture(true);
        SceneManager::RegisterScene("Logo", [this](engine::Scene&) {
            logo = engine::GameObject::Create("LogoLogic")->AddComponent<LogoLogic>();
            logo->onSoundStep = [this](int) {
                steps.push_back(engine::Time::timeD);
                pitches.push_back(logo->audioSource->pitch());
                balloonPitches.push_back(logo->balloonAudioSource->pitch());
            };
        });
        SceneManager::RegisterScene("Next", [](engine::Scene&) { engine::GameObject::Create("NextMarker"); });
        SceneManager::sceneLoaded().Add([this](engine::Scene& s) { loaded.push_back(s.name()); });
        SceneManager::LoadScene(0);
    }
    void TearDown() override {
        audio.Shutdown();
        ShellTest::TearDown();
    }

    // One frame, noting which clips began in it (the level of the frame's loudest sample).
    void Listen() {
        Frame();
        std::vector<float> mix = audio.nullDevice()->TakeCaptured();
        float peak = 0;
        for (size_t i = 0; i < mix.size(); i += 2) peak = std::max(peak, std::fabs(mix[i]));
        if (peak > 0.005f && lastPeak <= 0.005f) heard.push_back({Identify(peak), engine::Time::timeD});
        lastPeak = peak;
    }
    void ListenSeconds(double s) {
        for (int i = 0; i < std::lround(s * 60); ++i) Listen();
    }
    static std::string Identify(float peak) {
        std::string best;
        float bestError = 1;
        for (const auto& [a, la] : kClipLevels) {
            if (std::fabs(la - peak) < bestError) bestError = std::fabs(la - peak), best = a;
            for (const auto& [b, lb] : kClipLevels)
                if (a < b && std::fabs(la + lb - peak) < bestError) bestError = std::fabs(la + lb - peak), best = a + "+" + b;
        }
        return bestError < 0.004f ? best : "unknown " + std::to_string(peak);
    }

    int FadeCanvases() const { return static_cast<int>(engine::FindObjectsOfType<app::Fade>().size()); }

    tumstest::TempDir assets{"tums-logo-assets"};
    engine::AudioEngine audio;
    engine::Ref<LogoLogic> logo;
    std::vector<double> steps;
    std::vector<float> pitches;
    std::vector<float> balloonPitches;
    std::vector<std::string> loaded;
    std::vector<Heard> heard;
    float lastPeak = 0;
};

// The sequence as written: what each step plays, and the wait after it.
struct Expected {
    const char* clips;
    float pitch;  // of the sequence's source once the step has played
    double wait;
};
const std::vector<Expected> kTable = {
    {"", 1.0f, 0.09},           {"F-hopp1", 1.0f, 0.4},  {"F-hopp2", 1.0f, 0.4},  {"Zembrio", 1.0f, 1.6},
    {"PopZ", 0.7f, 0.3},        {"Ballong3+PopZ", 0.8f, 0.3},                     {"PopZ", 0.9f, 0.18},
    {"PopZ", 1.0f, 0.1},        {"PopZ", 1.05f, 0.15},   {"PopZ", 1.1f, 0.18},    {"PopZ", 1.2f, 0.28},
    {"PopZ", 1.3f, 0.21},       {"KlockspelBlomma1", 1.3f, 2.0},
};

// The first frame whose clock has reached t (the engine's rule for waits).
double FirstFrameAtOrAfter(double t) { return std::ceil(t / kFrame - 1e-6) * kFrame; }

TEST_F(LogoLogicTest, PlaysEveryClipAtItsTimeThenFadesToTheNextScene) {
    ListenSeconds(7.5);
    ASSERT_EQ(steps.size(), kTable.size());
    std::vector<Heard> expected;
    double t = steps[0];
    for (size_t i = 0; i < kTable.size(); ++i) {
        EXPECT_NEAR(steps[i], t, 1e-6) << "step " << i;
        EXPECT_FLOAT_EQ(pitches[i], kTable[i].pitch) << "step " << i;
        if (*kTable[i].clips) expected.push_back({kTable[i].clips, t});
        t = FirstFrameAtOrAfter(t + kTable[i].wait);
    }
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(heard[i].clips, expected[i].clips) << "clip " << i;
        EXPECT_NEAR(heard[i].time, expected[i].time, 1e-6) << "clip " << i << " (" << expected[i].clips << ")";
    }
    // The balloon plays on its own source, pitched up, untouched by the pops' pitches.
    EXPECT_FLOAT_EQ(balloonPitches[4], 1.0f);
    EXPECT_FLOAT_EQ(balloonPitches[5], 1.5f);
    EXPECT_FLOAT_EQ(balloonPitches.back(), 1.5f);
    // `t` is now where the sequence ends and the transition begins: 0.5 s of fade, then the
    // held-back scene comes in.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Logo", "Next"}));
    EXPECT_EQ(ActiveScene(), "Next");
    EXPECT_NEAR(t, 6.2, 0.2);
}

TEST_F(LogoLogicTest, TapsStartOneTransitionAndFadeOnlyTheSequence) {
    ListenSeconds(2.2);  // into the jingle's wait, after F-hopp2
    ASSERT_TRUE(logo);
    const size_t heardBefore = heard.size();
    Tap();
    Tap();
    EXPECT_TRUE(logo->alreadyTransitioning);
    EXPECT_EQ(FadeCanvases(), 1);
    // The sequence's volume falls by 8 a second, then the sequence stops; the balloon source is
    // left alone.
    EXPECT_LT(logo->audioSource->volume(), 1.0f);
    ListenSeconds(0.15);
    ASSERT_TRUE(logo);
    EXPECT_FLOAT_EQ(logo->audioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(logo->balloonAudioSource->volume(), 1.0f);
    EXPECT_FALSE(logo->logoSoundRoutine);
    Tap();
    EXPECT_EQ(FadeCanvases(), 1);
    ListenSeconds(1);
    EXPECT_EQ(ActiveScene(), "Next");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Logo", "Next"}));
    EXPECT_EQ(heard.size(), heardBefore) << "the sequence went on after the tap";
    EXPECT_EQ(steps.size(), 4u);  // steps 0..3 had played
}

TEST_F(LogoLogicTest, ATapAfterTheSequenceStartedTheTransitionChangesNothing) {
    ASSERT_TRUE(RunUntil([&] { return logo && logo->alreadyTransitioning; }, 60 * 8));
    EXPECT_FALSE(logo->logoSoundRoutine);
    Tap();
    EXPECT_FLOAT_EQ(logo->audioSource->volume(), 1.0f);  // nothing left to fade
    EXPECT_EQ(FadeCanvases(), 1);
    ListenSeconds(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Logo", "Next"}));
}

TEST_F(LogoLogicTest, RestoresTheQualityItFoundWhenItGoes) {
    Frames(2);
    ASSERT_TRUE(logo);
    EXPECT_EQ(LogoLogic::qualityAntiAliasing, 0);
    EXPECT_EQ(LogoLogic::qualitySkinWeights, 4);
    EXPECT_EQ(logo->antiAliasing, 2);
    engine::Object::Destroy(logo->gameObject());
    Frame();
    EXPECT_EQ(LogoLogic::qualityAntiAliasing, 2);
    EXPECT_EQ(LogoLogic::qualitySkinWeights, 4);
}

}  // namespace
