#pragma once
// WaveHandler: writes a clip as a 16-bit PCM WAV file (the reader's recordings of book pages).
// The file is the 44-byte RIFF header (lengths of the complete file) and every sample of the
// clip, interleaved, as x × 32767 truncated toward zero (x clamped to −1..1 first). A name that
// does not end in ".wav" (any letter case) gets it appended; the file's folder is created. The
// file is written under a temporary name and renamed into place, replacing an older one.
// Thread: main thread (reads the clip).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {
class AudioClip;
}

namespace app {

class WaveHandler {
public:
    static constexpr std::size_t kHeaderBytes = 44;

    struct ClipData {
        int samples = 0;   // sample frames
        int channels = 0;
        std::vector<float> samplesData;  // interleaved
    };

    // The written path on success; a file-system error comes back as the error.
    static engine::Result<std::filesystem::path> Save(std::string filename, const engine::AudioClip& clip);
    // The WAV bytes of samples at a rate (header and data).
    static std::vector<std::uint8_t> Encode(const ClipData& data, int frequency);
};

}  // namespace app
