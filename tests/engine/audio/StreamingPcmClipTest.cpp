#include "engine/audio/StreamingPcmClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AudioTestSupport.h"

namespace engine::test {
namespace {

// A stereo ramp that never repeats within the test, so any replayed or reordered frame shows.
float Left(int64_t i) { return static_cast<float>(i % 48000) / 48000.0f - 0.5f; }
float Right(int64_t i) { return 0.25f - static_cast<float>(i % 24000) / 48000.0f; }

std::vector<float> Frames(int64_t from, int64_t count) {
    std::vector<float> out(static_cast<size_t>(count * 2));
    for (int64_t i = 0; i < count; ++i) {
        out[static_cast<size_t>(2 * i)] = Left(from + i);
        out[static_cast<size_t>(2 * i + 1)] = Right(from + i);
    }
    return out;
}

class StreamingPcmClipTest : public AudioTest {
protected:
    // One frame: push what fits (up to `limit` frames in all), move it into the ring, mix.
    void Frame(StreamingPcmClip& clip, int64_t limit) {
        if (pushed_ < limit) {
            auto data = Frames(pushed_, std::min<int64_t>(limit - pushed_, 4096));
            pushed_ += clip.feed()->Push(data);
        }
        clip.Pump();
        engine.Advance(kFrame);
    }
    int64_t pushed_ = 0;
};

TEST_F(StreamingPcmClipTest, PlaysEveryFrameOnceInOrderAcrossManyLapsOfTheRing) {
    StreamingPcmClip clip("track", 2, 48000, /*ringSeconds=*/0.5, /*queueSeconds=*/0.25);
    clip.Play({});
    const int64_t total = 48000 * 3;  // six laps
    for (int i = 0; i < 185; ++i) Frame(clip, total);
    clip.Pump();
    const auto out = engine.nullDevice()->TakeCaptured();
    const int64_t mixed = static_cast<int64_t>(out.size() / 2);
    ASSERT_GE(mixed, total);
    for (int64_t i = 0; i < total; ++i) {
        ASSERT_EQ(out[static_cast<size_t>(2 * i)], Left(i)) << "frame " << i;
        ASSERT_EQ(out[static_cast<size_t>(2 * i + 1)], Right(i)) << "frame " << i;
    }
    EXPECT_EQ(clip.playedFrames(), total);  // the clock: every pushed frame heard, no more
    EXPECT_GE(clip.gapFrames(), mixed - total);  // the producer stopped: the rest is a gap
}

TEST_F(StreamingPcmClipTest, ALateProducerMeansSilenceNotOldSoundAndTheClockWaits) {
    StreamingPcmClip clip("track", 2, 48000, 0.5);
    clip.feed()->Push(Frames(0, 9600));  // 0.2 s
    clip.Play({});
    for (int i = 0; i < 30; ++i) {
        clip.Pump();
        engine.Advance(kFrame);
    }
    clip.Pump();
    auto out = engine.nullDevice()->TakeCaptured();
    EXPECT_EQ(out[2 * 9599], Left(9599));
    EXPECT_EQ(Peak(out, 9600, out.size() / 2), 0.0);  // ran out: silence
    EXPECT_EQ(clip.playedFrames(), 9600);             // and the clock holds there
    EXPECT_GT(clip.gapFrames(), 0);

    // Laps later the old sound is still not heard again; new sound goes on where it stopped.
    for (int i = 0; i < 60; ++i) {
        clip.Pump();
        engine.Advance(kFrame);
    }
    EXPECT_EQ(Peak(engine.nullDevice()->TakeCaptured(), 0, 48000), 0.0);
    clip.feed()->Push(Frames(9600, 4800));
    for (int i = 0; i < 20; ++i) {
        clip.Pump();
        engine.Advance(kFrame);
    }
    clip.Pump();
    out = engine.nullDevice()->TakeCaptured();
    size_t first = 0;
    while (first < out.size() / 2 && out[2 * first] == 0.0f) ++first;
    ASSERT_LT(first, out.size() / 2);
    for (int64_t i = 0; i < 4800; ++i) ASSERT_EQ(out[2 * (first + static_cast<size_t>(i))], Left(9600 + i));
    EXPECT_EQ(clip.playedFrames(), 9600 + 4800);
}

TEST_F(StreamingPcmClipTest, DrainedOnceEverythingPushedHasBeenHeard) {
    StreamingPcmClip clip("track", 2, 48000, 1.0);
    clip.feed()->Push(Frames(0, 4800));
    clip.feed()->Finish();
    EXPECT_EQ(clip.feed()->Push(Frames(4800, 10)), 0);  // nothing after the end
    clip.Play({});
    clip.Pump();
    EXPECT_FALSE(clip.drained());
    EXPECT_EQ(clip.bufferedFrames(), 4800);
    for (int i = 0; i < 10; ++i) {
        engine.Advance(kFrame);
        clip.Pump();
    }
    EXPECT_TRUE(clip.drained());
    EXPECT_EQ(clip.playedFrames(), 4800);
    EXPECT_EQ(clip.gapFrames(), 0);  // the end is not a gap
}

TEST_F(StreamingPcmClipTest, PauseHoldsTheClockAndTheVoiceFollowsItsSettings) {
    StreamingPcmClip clip("track", 2, 48000, 1.0);
    clip.feed()->Push(Frames(0, 48000));
    VoiceSettings half;
    half.volume = 0.5f;
    clip.Play(half);
    for (int i = 0; i < 6; ++i) {
        clip.Pump();
        engine.Advance(kFrame);
    }
    clip.Pump();
    auto out = engine.nullDevice()->TakeCaptured();
    EXPECT_EQ(out[2 * 1000], Left(1000) * 0.5f);
    clip.Pause();
    Run(0.1);
    clip.Pump();
    const int64_t held = clip.playedFrames();
    Run(0.2);
    clip.Pump();
    EXPECT_EQ(clip.playedFrames(), held);
    clip.Resume();
    Run(0.1);
    clip.Pump();
    EXPECT_GT(clip.playedFrames(), held);
}

TEST_F(StreamingPcmClipTest, AProducerThreadFeedsItAndIsWokenWhenTheClipGoes) {
    auto clip = std::make_unique<StreamingPcmClip>("track", 2, 48000, 0.5, 0.1);
    std::atomic<int64_t> produced{0};
    std::thread producer([feed = clip->feed(), &produced] {
        int64_t at = 0;
        while (!feed->aborted()) {
            const auto data = Frames(at, 1024);
            const int64_t n = feed->Push(data);
            at += n;
            produced = at;
            if (n < 1024) feed->WaitForRoom(std::chrono::milliseconds(50));
        }
    });
    clip->Play({});
    // Pumped until two seconds of sound have been heard.
    int frames = 0;
    while (clip->playedFrames() < 96000 && frames++ < 200000) {
        clip->Pump();
        engine.Advance(kFrame);
    }
    const auto out = engine.nullDevice()->TakeCaptured();
    // Whatever gaps the thread's timing left, the sound heard is the stream in order.
    int64_t next = 0;
    for (size_t i = 0; i < out.size() / 2 && next < 96000; ++i)
        if (out[2 * i] != 0.0f || out[2 * i + 1] != 0.0f) {
            ASSERT_EQ(out[2 * i], Left(next)) << "heard frame " << i;
            ++next;
        } else if (Left(next) == 0.0f && Right(next) == 0.0f) {
            ++next;
        }
    EXPECT_GE(next, 95000);
    clip.reset();  // the producer waits for room: the clip going wakes it
    producer.join();
    EXPECT_GE(produced.load(), 96000);
}

}  // namespace
}  // namespace engine::test
