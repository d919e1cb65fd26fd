#pragma once
// WavParser: reads the RIFF/WAVE header (PCM 8/16/24/32-bit integer, 32/64-bit float, plain or
// WAVE_FORMAT_EXTENSIBLE, mono or stereo) and decodes sample frames to float in [-1, 1].
// Input comes from files and the network, so every size is checked against the bytes present and
// against fixed limits; garbage gives a clear Error, never a crash or a huge allocation.
// ParseHeader works on a prefix of a file, so a stream can call it as bytes arrive.
// Thread: any (pure functions).
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Result.h"

namespace engine {

struct WavFormat {
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    int blockAlign = 0;  // bytes per frame
};

struct WavHeader {
    WavFormat format;
    uint64_t dataOffset = 0;  // where the first sample frame starts
    uint64_t dataBytes = 0;   // whole frames only
    bool dataSizeUnknown = false;  // the writer left the size open (0 or 0xFFFFFFFF)
    int64_t frames() const { return static_cast<int64_t>(dataBytes / static_cast<uint64_t>(format.blockAlign)); }
};

class WavParser {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 384000;
    static constexpr uint64_t kMaxHeaderBytes = 1u << 20;       // chunks before "data"
    static constexpr int64_t kMaxSamples = int64_t{1} << 27;     // frames × channels (512 MiB of floats)

    // The header, or nullopt when `bytes` ends before the data chunk begins (need more bytes).
    static Result<std::optional<WavHeader>> ParseHeader(std::span<const uint8_t> bytes);

    // Decodes `frames` whole frames from `src` (interleaved) into `dst` (frames × channels floats).
    static void Decode(const WavFormat& format, const uint8_t* src, int64_t frames, float* dst);
};

}  // namespace engine
