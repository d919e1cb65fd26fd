/*
 * Decodes WAV files built in memory by MakeWav through AudioClip::FromWav, and one file on disk
 * through LoadWavFile, then checks either the resulting clip or the text of the error. Valid()
 * supplies a well-formed file and With() overwrites bytes at one offset of a copy, so a patched
 * error case differs from a good file in a single field. A seeded fuzz loop then mutates a larger
 * file and checks that no clip claims more samples than its bytes could hold. The tests share
 * constants and helpers but no state, so their order does not matter.
 */
#include "engine/audio/WavParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "AudioTestSupport.h"

namespace engine::test {
namespace {

// Six values split evenly into six mono frames or three stereo frames, and the two halves of each
// pair differ, so swapped channels would show.
const std::vector<float> kStereoRamp = {0.5f, -0.5f, 0.25f, -0.25f, 0.0f, 0.75f};

struct FormatCase {
    const char* name;
    WavSpec format;
    double tolerance;
};

TEST(WavParser, DecodesEveryFormat) {
    const std::vector<FormatCase> cases = {
        {"8-bit mono", {1, 22050, 8}, 1.0 / 100},
        {"8-bit stereo", {2, 8000, 8}, 1.0 / 100},
        {"16-bit mono", {1, 44100, 16}, 1e-4},
        {"16-bit stereo", {2, 48000, 16}, 1e-4},
        {"24-bit stereo", {2, 96000, 24}, 1e-6},
        {"32-bit int mono", {1, 44100, 32}, 1e-6},
        {"32-bit float stereo", {2, 44100, 32, true}, 0.0},
        {"extensible 24-bit mono", {1, 48000, 24, false, true}, 1e-6},
        {"extensible float stereo", {2, 48000, 32, true, true}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> samples = kStereoRamp;
        auto clip = AudioClip::FromWav("x", MakeWav(c.format, samples));
        ASSERT_TRUE(clip) << clip.error();
        const auto& a = *clip;
        EXPECT_EQ(a->channels(), c.format.channels);
        EXPECT_EQ(a->frequency(), c.format.rate);
        EXPECT_EQ(a->samples(), 6 / c.format.channels);
        // Length counts frames, not values: three stereo frames at 48000 Hz last 62.5
        // microseconds.
        EXPECT_NEAR(a->length(), double(6 / c.format.channels) / c.format.rate, 1e-9);
        std::vector<float> back(6);
        ASSERT_TRUE(a->GetData(back, 0));
        // The extra 1e-4 applies to each format, so a tolerance of 0.0 still allows that much. One
        // 8-bit step is 1/128, about 0.0078, which fits within 1/100.
        for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(back[i], samples[i], c.tolerance + 1e-4) << i;
    }
}

std::vector<uint8_t> Valid() { return MakeWav({2, 44100, 16}, kStereoRamp); }

// The file is taken by value, so the caller's copy stays intact. The bytes replace others without
// changing the length, so at plus their count must stay within the file.
std::vector<uint8_t> With(std::vector<uint8_t> b, size_t at, std::vector<uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
}

struct ErrorCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
};

TEST(WavParser, RefusesBrokenFilesWithAClearError) {
    // Offsets into a plain file: 20 format code, 22 channels, 24 rate, 32 block align,
    // 34 bits, 36 "LIST", 48 "data", 52 data size.
    auto valid = Valid();
    // The fixed seed gives the same 400 bytes on each run, so the expected "not a RIFF" cannot
    // vary.
    std::vector<uint8_t> noisy(400);
    std::mt19937 rng(7);
    for (auto& b : noisy) b = uint8_t(rng());
    // Patched numbers are little-endian: {0x55, 0} is format code 85. In "no frames" the data size
    // becomes 2, half of a 4-byte stereo frame. "data before fmt" renames the fmt chunk itself, so
    // the parser meets a data chunk first.
    const std::vector<ErrorCase> cases = {
        {"empty", {}, "ends inside the header"},
        {"header cut short", std::vector<uint8_t>(valid.begin(), valid.begin() + 30), "ends inside the header"},
        {"data cut short", std::vector<uint8_t>(valid.begin(), valid.end() - 4), "truncated"},
        {"random bytes", noisy, "not a RIFF"},
        {"not WAVE", With(valid, 8, {'A', 'V', 'I', ' '}), "not a WAVE"},
        {"compressed", With(valid, 20, {0x55, 0}), "format code 85"},
        {"six channels", With(valid, 22, {6, 0}), "channel count 6"},
        {"rate zero", With(valid, 24, {0, 0, 0, 0}), "sample rate"},
        {"rate absurd", With(valid, 24, {0, 0, 0, 0x7F}), "sample rate"},
        {"12 bits", With(valid, 34, {12, 0}), "bits per sample 12"},
        {"block align lies", With(valid, 32, {7, 0}), "block align"},
        {"data size absurd", With(valid, 52, {0xF0, 0xFF, 0xFF, 0x7F}), "too large"},
        {"data before fmt", With(valid, 12, {'d', 'a', 't', 'a'}), "data chunk before fmt"},
        {"fmt too short", With(valid, 16, {8, 0, 0, 0}), "fmt chunk too short"},
        {"no frames", With(valid, 52, {2, 0, 0, 0}), "no sample frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::FromWav("x", c.bytes);
        ASSERT_FALSE(clip);
        EXPECT_NE(clip.error().find(c.message), std::string::npos) << clip.error();
        EXPECT_EQ(clip.error().rfind("WAV: ", 0), 0u);
    }
}

TEST(WavParser, SurvivesMutatedFiles) {
    // A cheap in-test fuzz: flipped bytes anywhere must give a clip or an error, nothing worse.
    const auto valid = MakeWav({2, 44100, 24, false, true}, std::vector<float>(200, 0.1f));
    // With a fixed seed a failing round can be repeated. One more or one fewer draw changes all
    // the rounds after it.
    std::mt19937 rng(1234);
    int parsed = 0;
    for (int round = 0; round < 5000; ++round) {
        auto bytes = valid;
        const int flips = 1 + int(rng() % 4);
        for (int i = 0; i < flips; ++i) bytes[rng() % 80] = uint8_t(rng());
        // About one round in four is also cut, possibly to nothing. This comes after the flips,
        // which index the first 80 bytes and need them to exist.
        if (rng() % 4 == 0) bytes.resize(rng() % bytes.size());
        auto clip = AudioClip::FromWav("fuzz", bytes);
        if (clip) {
            ++parsed;
            // A sample takes at least one byte, so a larger count would mean the clip was sized
            // from a false header.
            EXPECT_LE((*clip)->samples() * (*clip)->channels(), int(bytes.size()));
        }
    }
    // If no mutated file parsed, the bound inside the loop would never have been checked.
    EXPECT_GT(parsed, 0);
}

TEST(WavParser, LoadsAFileAndNamesTheClipAfterIt) {
    const std::string path = std::string(TUMS_BINARY_DIR) + "/audio-test-Ding.wav";
    auto bytes = MakeWav({1, 44100, 16}, {0.5f, 0.25f});
    {
        // The inner block closes the stream, so the bytes are written out before LoadWavFile opens
        // the path.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    auto clip = AudioClip::LoadWavFile(path);
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_EQ((*clip)->name(), "audio-test-Ding");
    auto missing = AudioClip::LoadWavFile(path + ".missing");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
