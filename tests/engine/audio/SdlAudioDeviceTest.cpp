/*
 * Changes and queries a playing voice from the main thread while SDL's thread mixes it. The loop
 * runs until the short voice ends, then the test checks that its clock moved and shuts down with
 * another voice still looping.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestSupport.h"

namespace engine::test {
namespace {

// With SDL's dummy driver the device still runs its own audio thread, so this exercises the
// hand-over between the main thread and the mixing thread.
TEST(SdlAudioDevice, MixesOnItsOwnThreadWhileTheMainThreadChangesVoices) {
    AudioEngine engine;
    engine.Init(false);
    ASSERT_EQ(engine.nullDevice(), nullptr) << "the dummy SDL driver should open";
    EXPECT_EQ(AudioEngine::Current(), &engine);
    auto& mixer = engine.mixer();
    VoiceSettings s;
    // At double pitch the 0.4 s clip lasts about 0.2 s.
    s.pitch = 2.0f;
    auto id = mixer.Play(SineClip(440, 0.5f, 0.4), s);
    auto looping = mixer.Play(SineClip(440, 0.1f, 0.1), VoiceSettings{0.5f, 1.0f, 0.0f, true, {}});
    // Bounds the loop, so a device that never finishes the voice fails a check instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    double lastTime = 0;
    bool sawTimeMove = false;
    for (int frame = 0; mixer.IsPlaying(id) && std::chrono::steady_clock::now() < deadline; ++frame) {
        s.volume = 0.5f + 0.5f * float(frame % 2);
        mixer.SetSettings(id, s);
        std::vector<float> out(128);
        mixer.GetOutputData(looping, out, 0);
        // One forward move in any pass is enough.
        sawTimeMove |= mixer.GetTime(id) > lastTime;
        lastTime = mixer.GetTime(id);
        engine.Advance(0.005);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_TRUE(sawTimeMove);
    EXPECT_TRUE(mixer.IsPlaying(looping));
    engine.Shutdown();
    EXPECT_EQ(AudioEngine::Current(), nullptr);
}

}  // namespace
}  // namespace engine::test
