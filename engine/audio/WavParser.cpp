/*
 * Reads WAV headers and converts sample data to floats. ParseHeader walks the chunks up to "data",
 * passing "fmt " to ParseFmt, and has three outcomes: an error, an empty optional when more bytes
 * are needed, or a header. It keeps no state between calls, so a growing stream must be passed
 * from its first byte each time. Decode does no checks of its own and relies on a format that
 * ParseFmt accepted.
 */
#include "engine/audio/WavParser.h"

#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The tail shared by the standard sub-format GUIDs (after the 16-bit format code).
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Built byte by byte, so neither the host's byte order nor the pointer's alignment matters.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// A NaN or infinity in a float file would poison the whole mix; it plays as silence instead.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

Error Fail(const std::string& what) { return Error{"WAV: " + what}; }

Result<WavFormat> ParseFmt(const uint8_t* p, uint32_t size) {
    if (size < 16) return Fail("fmt chunk too short (" + std::to_string(size) + " bytes)");
    uint16_t tag = U16(p);
    WavFormat f;
    f.channels = U16(p + 2);
    uint32_t rate = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bitsPerSample = U16(p + 14);
    // The extensible form keeps the real format code in the first two bytes of its sub-format
    // GUID, so the tag is replaced before the checks below.
    if (tag == kFormatExtensible) {
        if (size < 40) return Fail("extensible fmt chunk too short");
        if (std::memcmp(p + 26, kGuidTail, sizeof kGuidTail) != 0) return Fail("unknown sub-format");
        tag = U16(p + 24);
    }
    if (tag != kFormatPcm && tag != kFormatFloat) return Fail("unsupported format code " + std::to_string(tag));
    f.isFloat = tag == kFormatFloat;
    if (f.channels < 1 || f.channels > WavParser::kMaxChannels)
        return Fail("unsupported channel count " + std::to_string(f.channels) + " (mono and stereo only)");
    if (rate < WavParser::kMinFrequency || rate > WavParser::kMaxFrequency)
        return Fail("sample rate out of range: " + std::to_string(rate));
    f.frequency = static_cast<int>(rate);
    bool bitsOk = f.isFloat ? (f.bitsPerSample == 32 || f.bitsPerSample == 64)
                            : (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 ||
                               f.bitsPerSample == 32);
    if (!bitsOk) return Fail("unsupported bits per sample " + std::to_string(f.bitsPerSample));
    // Stereo at 16 bits must state 2 * 16 / 8 = 4. Passing this also means the value is not zero,
    // which the remainder in ParseHeader depends on.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8)
        return Fail("block align " + std::to_string(f.blockAlign) + " does not match the format");
    return f;
}

}  // namespace

Result<std::optional<WavHeader>> WavParser::ParseHeader(std::span<const uint8_t> bytes) {
    const uint64_t n = bytes.size();
    const uint8_t* b = bytes.data();
    // Each signature is checked as soon as its bytes are in, so a wrong file fails before all 12
    // have arrived.
    if (n >= 4 && std::memcmp(b, "RIFF", 4) != 0) return Fail("not a RIFF file");
    if (n >= 12 && std::memcmp(b + 8, "WAVE", 4) != 0) return Fail("not a WAVE file");
    if (n < 12) return std::optional<WavHeader>{};

    std::optional<WavFormat> format;
    uint64_t pos = 12;
    while (true) {
        // Keeps a stream that has no data chunk from asking for more bytes without end.
        if (pos > kMaxHeaderBytes) return Fail("no data chunk within the first 1 MiB");
        if (pos + 8 > n) return std::optional<WavHeader>{};
        const uint8_t* chunk = b + pos;
        uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return Fail("data chunk before fmt chunk");
            WavHeader h;
            h.format = *format;
            h.dataOffset = pos + 8;
            h.dataSizeUnknown = size == 0 || size == 0xFFFFFFFFu;
            // Leaves out a partial last frame: 1003 bytes at 4 per frame count as 1000.
            h.dataBytes = size - size % static_cast<uint32_t>(format->blockAlign);
            if (!h.dataSizeUnknown && h.frames() * format->channels > kMaxSamples)
                return Fail("data chunk too large (" + std::to_string(size) + " bytes)");
            return std::optional<WavHeader>{h};
        }
        // RIFF chunks are padded to an even length, so 5 bytes take up 6. The sum is 64-bit
        // because the largest odd size plus 1 would wrap to 0 in 32 bits.
        uint64_t padded = uint64_t{size} + (size & 1u);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > 1024) return Fail("fmt chunk too large");
            if (pos + 8 + size > n) return std::optional<WavHeader>{};
            auto f = ParseFmt(chunk + 8, size);
            if (!f) return Error{f.error()};
            format = *f;
        }
        // This may land past the bytes at hand; the next round then asks for more, or fails if it
        // is past the header limit.
        pos += 8 + padded;
    }
}

// src must hold frames * blockAlign bytes and dst must have room for frames * channels floats.
// Integer samples are divided by their half range, so the lowest value becomes exactly -1.
void WavParser::Decode(const WavFormat& format, const uint8_t* src, int64_t frames, float* dst) {
    const int64_t count = frames * format.channels;
    switch (format.bitsPerSample) {
        case 8:
            // 8-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 becomes
            // about 0.992.
            for (int64_t i = 0; i < count; ++i) dst[i] = (static_cast<int>(src[i]) - 128) * (1.0f / 128.0f);
            break;
        case 16:
            for (int64_t i = 0; i < count; ++i)
                dst[i] = static_cast<int16_t>(U16(src + 2 * i)) * (1.0f / 32768.0f);
            break;
        case 24:
            for (int64_t i = 0; i < count; ++i) {
                const uint8_t* p = src + 3 * i;
                // The three bytes go to the top of the word so that the shift back down extends
                // the sign: FF FF FF becomes 0xFFFFFF00 and then -1.
                int32_t v = static_cast<int32_t>((uint32_t{p[0]} << 8) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 24));
                dst[i] = static_cast<float>(v >> 8) * (1.0f / 8388608.0f);
            }
            break;
        case 32:
            for (int64_t i = 0; i < count; ++i) {
                uint32_t bits = U32(src + 4 * i);
                if (format.isFloat) {
                    float v;
                    std::memcpy(&v, &bits, 4);
                    dst[i] = Finite(v);
                } else {
                    // Scaled in double, which holds every 32-bit integer exactly, so rounding
                    // happens only once, in the cast to float.
                    dst[i] = static_cast<float>(static_cast<int32_t>(bits) * (1.0 / 2147483648.0));
                }
            }
            break;
        case 64:
            for (int64_t i = 0; i < count; ++i) {
                uint64_t bits = U32(src + 8 * i) | (uint64_t{U32(src + 8 * i + 4)} << 32);
                double v;
                std::memcpy(&v, &bits, 8);
                dst[i] = Finite(static_cast<float>(v));
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
