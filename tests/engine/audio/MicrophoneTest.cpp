#include "engine/audio/Microphone.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "AudioTestSupport.h"

namespace engine::test {
namespace {

TEST(Microphone, WithoutADeviceLogsAndGivesASilentClip) {
    Microphone::SetHeadless(true);  // a machine without capture devices
    LogCapture log;
    EXPECT_TRUE(Microphone::devices().empty());
    auto clip = Microphone::Start("", false, 10, 44100);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 441000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    EXPECT_TRUE(log.Contains("no recording device"));
    Microphone::End("");
    EXPECT_EQ(Microphone::Start("", true, 0, 44100), nullptr);  // impossible length
    EXPECT_TRUE(log.Contains("impossible recording"));
}

TEST(Microphone, SdlDeviceStartsAndEndsCleanly) {
    // Whatever SDL offers here (the dummy driver has a fake capture device, a bare machine
    // none), starting and ending must not fail or hang.
    Microphone::SetHeadless(false);
    auto clip = Microphone::Start("", true, 1, 44100);
    ASSERT_NE(clip, nullptr);
    Microphone::Pump();
    EXPECT_GE(Microphone::GetPosition(""), 0);
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    Microphone::SetHeadless(true);
}

TEST_F(AudioTest, TestDeviceRecordsIntoALoopingClip) {
    Microphone::AddTestDevice("Test Microphone");
    ASSERT_EQ(Microphone::devices(), std::vector<std::string>{"Test Microphone"});
    auto clip = Microphone::Start("", true, 1, 44100);
    ASSERT_TRUE(Microphone::IsRecording("Test Microphone"));
    std::vector<float> voice(30000, 0.25f);
    ASSERT_TRUE(Microphone::InjectSamples(voice));
    engine.Advance(kFrame);
    EXPECT_EQ(Microphone::GetPosition(""), 30000);
    ASSERT_TRUE(Microphone::InjectSamples(std::vector<float>(20000, -0.5f)));
    EXPECT_EQ(Microphone::GetPosition(""), 50000 - 44100);  // wrapped round the 1 s clip
    std::vector<float> data(4);
    clip->GetData(data, 29998);
    EXPECT_EQ(data, (std::vector<float>{0.25f, 0.25f, -0.5f, -0.5f}));
    clip->GetData(data, 0);
    EXPECT_EQ(data[0], -0.5f);  // overwritten by the lap

    // The recording can be played while it goes on; the playing voice keeps its own copy.
    auto id = mixer().Play(clip, {});
    Microphone::InjectSamples(std::vector<float>(100, 0.0f));
    engine.Advance(kFrame);
    EXPECT_TRUE(mixer().IsPlaying(id));
    Microphone::End("Test Microphone");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_FALSE(Microphone::InjectSamples(voice));
    Microphone::ClearTestDevices();
}

TEST_F(AudioTest, OneShotRecordingStopsWhenFull) {
    Microphone::AddTestDevice("Test Microphone");
    auto clip = Microphone::Start("Test Microphone", false, 1, 8000);
    Microphone::InjectSamples(std::vector<float>(9000, 0.1f));
    engine.Advance(kFrame);
    EXPECT_FALSE(Microphone::IsRecording(""));
    std::vector<float> last(1);
    clip->GetData(last, 7999);
    EXPECT_FLOAT_EQ(last[0], 0.1f);
    Microphone::ClearTestDevices();
}

}  // namespace
}  // namespace engine::test
