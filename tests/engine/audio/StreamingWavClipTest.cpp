#include "engine/audio/StreamingWavClip.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace engine::test {
namespace {

// One second of a constant 0.5 at 48 kHz, 16-bit mono: 56 header bytes, 96000 data bytes.
std::vector<uint8_t> Song() { return MakeWav({1, 48000, 16}, std::vector<float>(48000, 0.5f)); }
constexpr size_t kHeader = 56;  // RIFF, fmt, LIST and data headers as MakeWav writes them

std::span<const uint8_t> Part(const std::vector<uint8_t>& b, size_t from, size_t to) {
    return std::span<const uint8_t>(b).subspan(from, to - from);
}

TEST_F(AudioTest, StreamingClipPlaysWhatArrivedThenWaitsInSilence) {
    const auto song = Song();
    StreamingWavClip stream("song");
    ASSERT_TRUE(stream.AppendBytes(Part(song, 0, 30)));
    EXPECT_FALSE(stream.headerReady());
    auto id = mixer().Play(stream.clip(), {});  // before the header: starts once it is in
    EXPECT_TRUE(mixer().IsPlaying(id));
    ASSERT_TRUE(stream.AppendBytes(Part(song, 30, kHeader + 24000 + 1)));  // 0.25 s and an odd byte
    ASSERT_TRUE(stream.headerReady());
    EXPECT_FLOAT_EQ(stream.clip()->length(), 1.0f);
    EXPECT_EQ(stream.clip()->availableSamples(), 12000);
    EXPECT_EQ(stream.expectedBytes(), song.size());

    auto out = Run(0.5);
    EXPECT_NEAR(Rms(out, 1000, 11000), 0.5, 1e-3);
    EXPECT_EQ(Peak(out, 12100, 24000), 0.0);  // past the arrived data: silence, not garbage
    EXPECT_TRUE(mixer().IsPlaying(id));
    EXPECT_NEAR(mixer().GetTime(id), 0.25, 0.001);

    ASSERT_TRUE(stream.AppendBytes(Part(song, kHeader + 24001, song.size())));
    EXPECT_TRUE(stream.isComplete());
    out = Run(0.5);
    EXPECT_NEAR(Rms(out, 1000, 24000), 0.5, 1e-3);  // it goes on where it waited
    Run(0.5);
    EXPECT_FALSE(mixer().IsPlaying(id));
}

TEST_F(AudioTest, StreamCutShortEndsWhereItsDataEnds) {
    const auto song = Song();
    StreamingWavClip stream("song");
    ASSERT_TRUE(stream.AppendBytes(Part(song, 0, kHeader + 9600)));
    auto id = mixer().Play(stream.clip(), {});
    stream.Finish();
    Run(0.2);
    EXPECT_FALSE(mixer().IsPlaying(id));
    EXPECT_FLOAT_EQ(stream.clip()->length(), 1.0f);  // the header's length stands
}

TEST(StreamingWavClip, BadHeaderIsAStickyError) {
    StreamingWavClip stream("bad");
    const std::vector<uint8_t> junk(64, 'x');
    auto first = stream.AppendBytes(junk);
    ASSERT_FALSE(first);
    EXPECT_NE(first.error().find("not a RIFF"), std::string::npos);
    EXPECT_FALSE(stream.AppendBytes(Song()));
    EXPECT_FALSE(stream.clip()->isReady());

    StreamingWavClip open("open-ended");
    auto bytes = Song();
    bytes[52] = bytes[53] = bytes[54] = bytes[55] = 0xFF;  // a writer that never filled in the size
    auto r = open.AppendBytes(bytes);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("data size"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
