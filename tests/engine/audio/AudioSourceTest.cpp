/*
 * Plays sources through a headless engine and compares the captured samples with gains worked out
 * by hand. Clips hold one constant value, so a captured sample is that value times the gains on
 * its path, whatever the play position. MakeSource builds an object with a source, and Last steps
 * frames and reads the end of what the null device captured. A step is 1/60 s, so frame counts
 * convert directly to clip time.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace engine::test {
namespace {

// Components in a headless engine whose frames drive the audio engine.
class AudioSourceTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Init comes before SetCapture, which needs the null device that headless mode provides,
        // and Attach lets Step drive the mix.
        audio.Init(true);
        audio.Attach(eng());
        audio.nullDevice()->SetCapture(true);
    }
    void TearDown() override {
        // The audio engine is shut down before the engine it is attached to.
        audio.Shutdown();
        EngineTest::TearDown();
    }

    AudioSource* MakeSource(const std::shared_ptr<AudioClip>& clip, Vector3 at = {}) {
        auto* go = GameObject::Create("Source");
        go->transform()->SetPosition(at);
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
    // Runs frames and returns the last frame's left and right sample.
    std::pair<float, float> Last(int frames = 6) {
        // The capture is interleaved stereo, so its last two entries are the final left and right
        // samples. At least one frame must run, as the indexes count back from the end.
        Step(frames);
        auto out = audio.nullDevice()->TakeCaptured();
        return {out[out.size() - 2], out[out.size() - 1]};
    }

    AudioEngine audio;
};

TEST_F(AudioSourceTest, PlaysPausesSeeksAndStops) {
    auto* source = MakeSource(ConstantClip(0.5f, 2.0));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 15 frames are 0.25 s, or 12000 samples at 48 kHz.
    EXPECT_EQ(Last(15).first, 0.5f);
    EXPECT_NEAR(source->time(), 0.25, 1e-3);
    EXPECT_EQ(source->timeSamples(), 12000);
    source->SetTime(1.0f);
    EXPECT_NEAR(source->time(), 1.0, 1e-6);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Last().first, 0.0f);
    // The six frames run while paused would have moved the time to 1.1, so the 0.01 tolerance
    // shows that it held.
    EXPECT_NEAR(source->time(), 1.0, 0.01);
    source->UnPause();
    EXPECT_EQ(Last().first, 0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->SetTime(1.9f);  // while stopped: where the next Play starts
    source->Play();
    // Only 0.1 s of the clip is left after 1.9, and 12 frames are 0.2 s, so the voice runs off the
    // end.
    Step(12);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeMutePitchAndGroupReachTheVoice) {
    auto* source = MakeSource(ConstantClip(0.8f, 2.0));
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_NEAR(Last().first, 0.4f, 1e-5);
    source->SetMute(true);
    EXPECT_EQ(Last().first, 0.0f);
    source->SetMute(false);
    source->SetOutputAudioMixerGroup(audio.mixer().FindGroup("Master/SFXSetting/SFX"));
    // -6.0206 dB is a factor of 0.5, which takes the level from 0.4 to 0.2.
    audio.mixer().SetFloat("sfxLevel", -6.0206f);
    EXPECT_NEAR(Last().first, 0.2f, 1e-4);
    source->SetPitch(2.0f);
    const float before = source->time();
    // 30 frames are 0.5 s, which at pitch 2 moves 1.0 s through the clip and stays inside its 2 s.
    Step(30);
    EXPECT_NEAR(source->time() - before, 1.0, 0.01);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisableAndDestroy) {
    auto* go = GameObject::Create("Music");
    // The object is inactive while the clip and loop flag are set, so both are in place when
    // enabling starts playback.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(ConstantClip(0.5f, 5.0));
    source->SetLoop(true);
    go->SetActive(true);  // enabling plays, as playOnAwake is on by default
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Last().first, 0.5f);
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Last().first, 0.0f);

    tumstest::LogRecorder log;
    source->Play();
    EXPECT_TRUE(log.Contains("cannot play a disabled audio source"));
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    Object::Destroy(go);
    EXPECT_EQ(Last().first, 0.0f);
    // The clip loops and would not end by itself, so a count of zero shows that destroying the
    // object released its voice.
    EXPECT_EQ(audio.mixer().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    auto* source = MakeSource(nullptr);
    auto shot = ConstantClip(0.25f, 0.5);
    source->PlayOneShot(shot);
    source->PlayOneShot(shot, 2.0f);
    EXPECT_TRUE(source->isPlaying());
    // The second argument scales one shot alone: 0.25 + 0.25 * 2 = 0.75.
    EXPECT_NEAR(Last().first, 0.75f, 1e-5);
    std::vector<float> out(64);
    source->GetOutputData(out, 0);
    EXPECT_NEAR(out[63], 0.75f, 1e-5);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(shot);
    // 40 frames are about 0.67 s, longer than the 0.5 s shot.
    Step(40);
    EXPECT_FALSE(source->isPlaying());
}

struct SpatialCase {
    const char* name;
    Vector3 position;
    float blend;
    float left, right;  // expected levels of a 1.0 clip
};

TEST_F(AudioSourceTest, SpatialSourcesFallOffWithDistanceAndPanToTheirSide) {
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    // The listener sits at the origin. Full blend gives 1/distance, held at 1 when close and at
    // 1/500 when far, and a source directly to one side is silent in the other channel. Half blend
    // averages the 2D and 3D levels: 0.5 * 1 + 0.5 * 0.1 = 0.55.
    const std::vector<SpatialCase> cases = {
        {"2D ignores distance", {100, 0, 0}, 0.0f, 1.0f, 1.0f},
        {"inside min distance", {0, 0.5f, 0}, 1.0f, 1.0f, 1.0f},
        {"ten ahead", {0, 0, 10}, 1.0f, 0.1f, 0.1f},
        {"ten to the right", {10, 0, 0}, 1.0f, 0.0f, 0.1f},
        {"ten to the left", {-10, 0, 0}, 1.0f, 0.1f, 0.0f},
        {"beyond max distance", {0, 0, 1000}, 1.0f, 1.0f / 500, 1.0f / 500},
        {"half spatial", {0, 0, 10}, 0.5f, 0.55f, 0.55f},
    };
    auto clip = ConstantClip(1.0f, 5.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* source = MakeSource(clip, c.position);
        source->SetSpatialBlend(c.blend);
        source->Play();
        auto [l, r] = Last(2);
        EXPECT_NEAR(l, c.left, 1e-4);
        EXPECT_NEAR(r, c.right, 1e-4);
        // The 5 s clip is still playing, so its source must go before the next case or it would
        // add to that mix.
        Object::Destroy(source->gameObject());
        Step();
    }
}

TEST_F(AudioSourceTest, SpatialSourceFollowsItsObject) {
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    auto* source = MakeSource(ConstantClip(1.0f, 5.0), {0, 0, 2});
    source->SetSpatialBlend(1.0f);
    source->Play();
    EXPECT_NEAR(Last(2).first, 0.5f, 1e-4);
    source->transform()->SetPosition({0, 0, 4});
    EXPECT_NEAR(Last(2).first, 0.25f, 1e-4);
}

TEST_F(AudioSourceTest, PlayClipAtPointCleansUpAfterTheClip) {
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    AudioSource::PlayClipAtPoint(ConstantClip(1.0f, 0.25), {0, 0, 4}, 0.5f);
    ASSERT_NE(GameObject::Find("One shot audio"), nullptr);
    // Distance 4 gives 0.25, times the volume 0.5.
    EXPECT_NEAR(Last(3).first, 0.125f, 1e-4);
    Step(20);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEverything) {
    auto* source = MakeSource(ConstantClip(0.8f, 2.0));
    source->Play();
    AudioListener::SetVolume(0.25f);
    EXPECT_NEAR(Last().first, 0.2f, 1e-5);
    std::vector<float> mix(64);
    AudioListener::GetOutputData(mix, 1);
    EXPECT_NEAR(mix[63], 0.2f, 1e-5);
    // The listener volume is static and would otherwise carry over into later tests.
    AudioListener::SetVolume(1.0f);
}

TEST_F(AudioSourceTest, PausedAppStopsTheClock) {
    auto* source = MakeSource(ConstantClip(0.5f, 2.0));
    source->Play();
    Step(6);
    eng().SetPaused(true);
    Step(30);
    // Six frames gave 0.1 s, and the 30 paused ones must add nothing.
    EXPECT_NEAR(source->time(), 0.1, 1e-3);
    eng().SetPaused(false);
    Step(6);
    EXPECT_NEAR(source->time(), 0.2, 1e-3);
}

}  // namespace
}  // namespace engine::test
