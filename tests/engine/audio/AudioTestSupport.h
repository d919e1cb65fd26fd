/*
 * Builds input with known samples and measures what the mixer made of it. Samples are interleaved,
 * so a sample's index is frame * channels + channel. AudioTest::Run advances the engine in 1/60 s
 * steps and returns the captured stereo, which Rms and Peak then read by frame range. The WAV
 * writer assembles its bytes in memory, so parser tests need no files.
 */
#pragma once
// Helpers for the audio tests: a headless engine whose null device keeps what it mixed, clip and
// WAV builders, and level measurements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

namespace engine::test {

// The phase comes from the frame index rather than a running sum, so rounding errors don't build
// up over a long clip. All channels carry the same wave.
inline std::shared_ptr<AudioClip> SineClip(float hz, float amplitude, double seconds, int rate = 48000,
                                           int channels = 1) {
    const int frames = static_cast<int>(seconds * rate);
    auto clip = AudioClip::Create("sine", frames, channels, rate);
    std::vector<float> data(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<size_t>(i * channels + c)] =
                amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    clip->SetData(data, 0);
    return clip;
}

inline std::shared_ptr<AudioClip> ConstantClip(float value, double seconds, int rate = 48000) {
    const int frames = static_cast<int>(seconds * rate);
    auto clip = AudioClip::Create("constant", frames, 1, rate);
    clip->SetData(std::vector<float>(static_cast<size_t>(frames), value), 0);
    return clip;
}

// RMS of one channel of interleaved stereo, over frames [from, to).
inline double Rms(const std::vector<float>& stereo, size_t from, size_t to, int channel = 0) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
    // An empty range gives 0 instead of dividing by zero. Both bounds count frames, so `to` may be
    // at most half the vector's size.
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Takes absolute values, so a negative swing counts too; an empty range gives 0.
inline double Peak(const std::vector<float>& stereo, size_t from, size_t to, int channel = 0) {
    double peak = 0.0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, double(std::abs(stereo[2 * i + channel])));
    return peak;
}

// `bits` must be a multiple of 8, as samples are written in whole bytes, and isFloat goes with 32
// bits.
struct WavSpec {
    int channels = 1;
    int rate = 48000;
    int bits = 16;
    bool isFloat = false;
    bool extensible = false;
};

// Writes the low byte first, as WAV requires; bits above the lowest 16 are dropped.
inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

// A WAV file of interleaved samples in [-1, 1] in the given format.
inline std::vector<uint8_t> MakeWav(const WavSpec& s, const std::vector<float>& samples) {
    std::vector<uint8_t> data;
    for (float x : samples) {
        if (s.isFloat && s.bits == 32) {
            uint32_t u;
            // Copies the float's bit pattern, since a numeric cast would convert the value.
            std::memcpy(&u, &x, 4);
            Put32(data, u);
        } else if (s.bits == 8) {
            // 8-bit WAV samples are unsigned around 128: -1 becomes 1, 0 becomes 128 and 1 becomes
            // 255.
            data.push_back(uint8_t(std::lround(x * 127.0f) + 128));
        } else {
            // For 16 bits the scale is 2^15 - 1 = 32767, so 1.0 fits without overflow and -1.0
            // becomes -32767.
            const double scale = std::ldexp(1.0, s.bits - 1) - 1.0;
            const int64_t v = std::llround(x * scale);
            for (int k = 0; k < s.bits / 8; ++k) data.push_back(uint8_t(uint64_t(v) >> (8 * k)));
        }
    }
    const int blockAlign = s.channels * s.bits / 8;
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    // The extensible form adds a 2-byte size field and the 22 bytes it announces to the basic 16.
    Put32(b, s.extensible ? 40 : 16);
    Put16(b, s.extensible ? 0xFFFE : (s.isFloat ? 3 : 1));
    Put16(b, uint32_t(s.channels));
    Put32(b, uint32_t(s.rate));
    Put32(b, uint32_t(s.rate * blockAlign));
    Put16(b, uint32_t(blockAlign));
    Put16(b, uint32_t(s.bits));
    if (s.extensible) {
        // Counts the bytes that follow in this chunk: 2 + 4 + 2 + 14 = 22.
        Put16(b, 22);
        Put16(b, uint32_t(s.bits));
        Put32(b, s.channels == 1 ? 4 : 3);
        Put16(b, s.isFloat ? 3 : 1);
        const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), tail, tail + 14);
    }
    PutTag(b, "LIST");  // a chunk to skip, as real files carry
    Put32(b, 4);
    PutTag(b, "INFO");
    PutTag(b, "data");
    Put32(b, uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    // A RIFF size leaves out the tag and the size field itself, 8 bytes together. It is known only
    // now, so it replaces the zero at offset 4.
    const uint32_t riff = uint32_t(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        // The callback holds `this`, so the destructor must remove it before `lines` goes away.
        id_ = Debug::AddListener([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { Debug::RemoveListener(id_); }
    bool Contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// A headless engine whose mix the test can read.
class AudioTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine.Init(true);
        // A fatal check, so SetUp stops here rather than use a null pointer on the next line.
        ASSERT_NE(engine.nullDevice(), nullptr);
        engine.nullDevice()->SetCapture(true);
    }

    AudioMixer& mixer() { return engine.mixer(); }

    // Runs frames of the fixed step for `seconds` and returns what they mixed.
    std::vector<float> Run(double seconds) {
        // Rounds, because a quotient that lands just under a whole number would lose a frame if
        // truncated. Run(0.2) is 12 frames, or 9600 stereo frames at 48 kHz.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.Advance(kFrame);
        return engine.nullDevice()->TakeCaptured();
    }

    AudioEngine engine;
};

}  // namespace engine::test
