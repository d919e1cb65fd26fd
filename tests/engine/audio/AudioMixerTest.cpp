/*
 * Plays generated clips through the mixer on a null device and measures the samples it captures,
 * as single values for constant clips and as RMS for sines. Calls on the mixer set up voices,
 * groups and snapshots; Run then advances the audio by some seconds and returns just that stretch,
 * so frame numbers count from the start of the latest run. Output is 48 kHz interleaved stereo,
 * with frame f at index 2 * f, left first. Tests that loop over cases initialise the engine again
 * and turn capture back on each time, so that voices and levels do not carry over.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace engine::test {
namespace {

// The RMS of a sine is its amplitude divided by the square root of 2, here about 0.354.
constexpr double kSineRms = 0.5 / std::numbers::sqrt2;  // amplitude 0.5

TEST_F(AudioTest, ClipPlaysAtItsLevelInBothChannels) {
    auto id = mixer().Play(SineClip(440, 0.5f, 1.0), {});
    ASSERT_TRUE(id);
    auto out = Run(0.5);
    ASSERT_EQ(out.size(), 2u * 24000);
    // Frames 2400 to 24000 last 0.45 s, which is 198 whole periods of 440 Hz, so no partial wave
    // skews the RMS.
    EXPECT_NEAR(Rms(out, 2400, 24000, 0), kSineRms, 0.003);
    EXPECT_NEAR(Rms(out, 2400, 24000, 1), kSineRms, 0.003);
}

TEST_F(AudioTest, VolumeAndPanScaleTheVoice) {
    VoiceSettings s;
    s.volume = 0.5f;
    s.pan = 0.5f;  // right of centre: the left channel drops to half
    mixer().Play(ConstantClip(0.8f, 1.0), s);
    auto out = Run(0.25);
    // Left is 0.8 * 0.5 * 0.5 = 0.2 and right is 0.8 * 0.5 = 0.4, read at frame 6000, halfway
    // through the run.
    EXPECT_NEAR(out[2 * 6000], 0.2f, 1e-5);
    EXPECT_NEAR(out[2 * 6000 + 1], 0.4f, 1e-5);
}

// One set of group levels and the gain it should give a voice in the SFX group, relative to the
// level of the bare clip.
struct GroupCase {
    const char* name;
    std::vector<std::pair<const char*, float>> volumes;  // group path, dB
    double expectedGain;
};

TEST_F(AudioTest, GroupLevelsMultiplyDownTheTree) {
    // Decibels become gain as 10^(dB / 20): -6.0206 gives 0.5 and -20 gives 0.1. Gains multiply
    // from parent to child, so two halvings make 0.25.
    const std::vector<GroupCase> cases = {
        {"sfx -6 dB halves", {{"Master/SFXSetting/SFX", -6.0206f}}, 0.5},
        {"parent and child", {{"Master/SFXSetting", -6.0206f}, {"Master/SFXSetting/SFX", -6.0206f}}, 0.25},
        {"master", {{"Master", -20.0f}}, 0.1},
        {"-80 dB is silence", {{"Master/SFXSetting/SFX", -80.0f}}, 0.0},
        {"other group untouched", {{"Master/Music1", -40.0f}}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Init(true);
        engine.nullDevice()->SetCapture(true);
        for (auto& [path, dB] : c.volumes) mixer().SetGroupVolume(mixer().FindGroup(path), dB);
        VoiceSettings s;
        s.group = mixer().FindGroup("Master/SFXSetting/SFX");
        mixer().Play(SineClip(440, 0.5f, 1.0), s);
        auto out = Run(0.25);
        EXPECT_NEAR(Rms(out, 2400, 12000), kSineRms * c.expectedGain, 0.003);
    }
}

TEST_F(AudioTest, ExposedParametersMoveTheirGroups) {
    VoiceSettings sfx;
    sfx.group = mixer().FindMatchingGroups("Master/SFXSetting/SFX").at(0);
    VoiceSettings music;
    music.group = mixer().FindGroup("Master/Music2");
    mixer().Play(SineClip(440, 0.5f, 2.0), sfx);
    ASSERT_TRUE(mixer().SetFloat("sfxLevel", -20.0f));
    ASSERT_TRUE(mixer().SetFloat("musicLevel", -6.0206f));
    float value = 0;
    ASSERT_TRUE(mixer().GetFloat("sfxLevel", value));
    EXPECT_FLOAT_EQ(value, -20.0f);
    auto out = Run(0.25);
    // The sound effect drops to 0.1 and no further, although musicLevel was lowered as well: that
    // parameter belongs to another group.
    EXPECT_NEAR(Rms(out, 2400, 12000), kSineRms * 0.1, 0.002);

    engine.Init(true);
    engine.nullDevice()->SetCapture(true);
    mixer().SetFloat("musicLevel", -6.0206f);
    // `music` took its group before the second Init, so a group found earlier has to mean the same
    // group afterwards.
    mixer().Play(SineClip(440, 0.5f, 2.0), music);
    out = Run(0.25);
    EXPECT_NEAR(Rms(out, 2400, 12000), kSineRms * 0.5, 0.003);

    LogCapture log;
    EXPECT_FALSE(mixer().SetFloat("noSuchLevel", 0.0f));
    EXPECT_TRUE(log.Contains("noSuchLevel"));
}

TEST_F(AudioTest, SnapshotTransitionIsHalfwayHalfwayThrough) {
    auto music1 = mixer().FindGroup("Master/Music1");
    auto silent = mixer().AddSnapshot("NoMusic", {{music1, -80.0f}});
    VoiceSettings s;
    s.group = music1;
    // The clip lasts 1 s but the runs add up to 1.1 s; without looping, the final silence could
    // simply be the clip's end.
    s.loop = true;
    mixer().Play(SineClip(500, 0.5f, 1.0), s);
    Run(0.1);
    mixer().TransitionTo(silent, 1.0f);
    auto out = Run(0.5);
    const size_t last = out.size() / 2;
    // The last frame's mix ends at the halfway level: measure its last 400 frames.
    EXPECT_NEAR(Rms(out, last - 400, last) / kSineRms, 0.5, 0.03);
    out = Run(0.5);
    // Tight enough to prove real silence: a literal -80 dB would still leave 0.0001 * 0.354, about
    // 3.5e-5.
    EXPECT_LT(Rms(out, out.size() / 2 - 400, out.size() / 2), 1e-6);
    EXPECT_FLOAT_EQ(mixer().GetGroupVolume(music1), -80.0f);
}

TEST_F(AudioTest, WeightedSnapshotsBlendTheirGains) {
    auto music1 = mixer().FindGroup("Master/Music1");
    auto loud = mixer().AddSnapshot("Loud", {{music1, 0.0f}});
    auto quiet = mixer().AddSnapshot("Quiet", {{music1, -80.0f}});
    const AudioMixerSnapshot both[] = {loud, quiet};
    const float weights[] = {3.0f, 1.0f};
    // The weights are normalised, giving (3 * 1 + 1 * 0) / 4 = 0.75. A transition time of 0 takes
    // effect at once, so no Run is needed before reading the level.
    mixer().TransitionToSnapshots(both, weights, 0.0f);
    EXPECT_NEAR(AudioMixer::DbToLinear(mixer().GetGroupVolume(music1)), 0.75, 1e-4);
    EXPECT_EQ(mixer().FindSnapshot("Quiet"), quiet);
}

// Each clip holds 1 s of sound, so the expected time is 1 / pitch whatever the clip's own rate.
struct DurationCase {
    int rate;
    float pitch;
    double expectedSeconds;
};

TEST_F(AudioTest, PitchAndClipRateSetTheDuration) {
    for (const auto& c : {DurationCase{48000, 1.0f, 1.0}, DurationCase{44100, 1.0f, 1.0},
                          DurationCase{48000, 2.0f, 0.5}, DurationCase{22050, 0.5f, 2.0}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz at pitch " + std::to_string(c.pitch));
        engine.Init(true);
        engine.nullDevice()->SetCapture(true);
        VoiceSettings s;
        s.pitch = c.pitch;
        auto id = mixer().Play(ConstantClip(0.5f, 1.0, c.rate), s);
        // Stops 0.05 s short of the end, so that the next run of 0.1 s has the end in its middle.
        auto out = Run(c.expectedSeconds - 0.05);
        EXPECT_TRUE(mixer().IsPlaying(id));
        // GetTime counts in clip time, not in elapsed time: at pitch 2, 0.45 s of output has used
        // 0.9 s of the clip.
        EXPECT_NEAR(mixer().GetTime(id), (c.expectedSeconds - 0.05) * c.pitch, 0.02);
        out = Run(0.1);
        EXPECT_FALSE(mixer().IsPlaying(id));
        // Sound up to the expected end, silence after it.
        const size_t end = 2400;  // 0.05 s into this run
        EXPECT_NEAR(out[2 * (end - 10)], 0.5f, 1e-4);
        EXPECT_EQ(out[2 * (end + 10)], 0.0f);
    }
}

TEST_F(AudioTest, LoopingVoiceGoesOnAndPlainVoiceEnds) {
    VoiceSettings looping;
    looping.loop = true;
    auto loopId = mixer().Play(SineClip(400, 0.5f, 0.1), looping);  // 40 whole periods: a clean seam
    auto onceId = mixer().Play(SineClip(400, 0.5f, 0.1), {});
    auto out = Run(1.0);
    EXPECT_TRUE(mixer().IsPlaying(loopId));
    EXPECT_FALSE(mixer().IsPlaying(onceId));
    EXPECT_NEAR(Rms(out, 24000, 48000), kSineRms, 0.003);
    // The time wraps with the loop, so it stays below the clip's length even after 1 s of playing.
    EXPECT_LT(mixer().GetTime(loopId), 0.1);
}

TEST_F(AudioTest, PauseSeekAndStopTrackTheTime) {
    auto id = mixer().Play(ConstantClip(0.5f, 2.0), {});
    Run(0.25);
    EXPECT_NEAR(mixer().GetTime(id), 0.25, 1e-3);
    mixer().Pause(id);
    EXPECT_FALSE(mixer().IsPlaying(id));
    EXPECT_TRUE(mixer().IsPaused(id));
    auto out = Run(0.25);
    // The second value from the end is the left sample of the last frame.
    EXPECT_EQ(out[out.size() - 2], 0.0f);
    EXPECT_NEAR(mixer().GetTime(id), 0.25, 0.01);
    mixer().Resume(id);
    mixer().Seek(id, 1.5);
    EXPECT_NEAR(mixer().GetTime(id), 1.5, 1e-6);  // at once, before the audio thread took it
    // Samples are counted at 48 kHz: 1.5 * 48000 = 72000.
    EXPECT_EQ(mixer().GetTimeSamples(id), 72000);
    Run(0.25);
    EXPECT_NEAR(mixer().GetTime(id), 1.75, 1e-3);
    mixer().Stop(id);
    EXPECT_FALSE(mixer().IsPlaying(id));
    EXPECT_EQ(mixer().GetTime(id), 0.0);
    out = Run(0.1);
    EXPECT_EQ(out[out.size() - 2], 0.0f);
    EXPECT_EQ(mixer().activeVoiceCount(), 0);
}

TEST_F(AudioTest, StaleVoiceIdDoesNotReachTheSlotsNextVoice) {
    auto first = mixer().Play(ConstantClip(0.5f, 0.05), {});
    Run(0.1);
    auto second = mixer().Play(ConstantClip(0.25f, 1.0), {});
    // The first voice ended within the run, so its slot was free again. Without this reuse the
    // check below would prove nothing, since both ids must name one slot and still be told apart.
    ASSERT_EQ(first.slot, second.slot);
    mixer().Stop(first);
    Run(0.1);
    EXPECT_TRUE(mixer().IsPlaying(second));
}

TEST_F(AudioTest, MoreVoicesThanSlotsAreRefusedWithAWarning) {
    LogCapture log;
    auto clip = ConstantClip(0.001f, 1.0);
    for (int i = 0; i < MixerCore::kMaxVoices; ++i) ASSERT_TRUE(mixer().Play(clip, {}));
    EXPECT_FALSE(mixer().Play(clip, {}));
    EXPECT_TRUE(log.Contains("all voices busy"));
    Run(0.05);  // the full command queue drains over frames without losing a voice
    EXPECT_EQ(mixer().activeVoiceCount(), MixerCore::kMaxVoices);
}

TEST_F(AudioTest, OutputDataFollowsTheVoiceAndTheMix) {
    VoiceSettings s;
    s.volume = 0.5f;
    s.group = mixer().FindGroup("Master/SFXSetting/SFX");
    mixer().SetGroupVolume(s.group, -6.0206f);
    auto id = mixer().Play(ConstantClip(0.8f, 1.0), s);
    Run(0.1);
    std::vector<float> voice(256), master(256);
    mixer().GetOutputData(id, voice, 0);
    mixer().GetOutputData(master, 1);
    EXPECT_NEAR(voice[0], 0.4f, 1e-5);  // after the voice's volume, before its group
    EXPECT_NEAR(voice[255], 0.4f, 1e-5);
    // The master tap comes after the group, whose -6.0206 dB halves 0.4 to 0.2.
    EXPECT_NEAR(master[255], 0.2f, 1e-4);
    mixer().Stop(id);
    Run(0.1);
    mixer().GetOutputData(id, voice, 0);
    // The buffer still held 0.4 from the earlier call, so a zero shows that a stopped voice
    // overwrites it with silence and does not leave it untouched.
    EXPECT_EQ(voice[255], 0.0f);
}

}  // namespace
}  // namespace engine::test
