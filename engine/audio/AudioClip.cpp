/*
 * Creates clips from code or WAV data and gives wrapped access to their interleaved samples. Both
 * routes check their input, allocate a ClipBuffer, mark it complete and hand it to Make. A clip
 * owns its buffer jointly with whoever else holds it, so SetData swaps in a copy when the buffer
 * is shared. Offsets and lengths are counted in frames, while the spans passed in are counted in
 * single floats.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/WavParser.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, std::shared_ptr<ClipBuffer> buffer) {
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name));
    clip->buffer_ = std::move(buffer);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    // The product is widened to 64 bits before the limit check, because frames times channels
    // could overflow an int.
    bool ok = lengthSamples > 0 && channels >= 1 && channels <= WavParser::kMaxChannels &&
              frequency >= WavParser::kMinFrequency && frequency <= WavParser::kMaxFrequency &&
              int64_t{lengthSamples} * channels <= WavParser::kMaxSamples;
    if (!ok) {
        Debug::LogError("AudioClip.Create: impossible clip '" + name + "' (" + std::to_string(lengthSamples) +
                        " samples, " + std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
        return nullptr;
    }
    auto buffer = std::make_shared<ClipBuffer>(channels, frequency, lengthSamples);
    // A silent clip is already complete; SetData refuses a buffer that is not.
    buffer->MarkComplete();
    return Make(std::move(name), std::move(buffer));
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes) {
    auto parsed = WavParser::ParseHeader(bytes);
    if (!parsed) return Error{parsed.error()};
    // An empty optional inside a successful result means the header needs more bytes. The whole
    // input is already here, so that is an error.
    if (!parsed->has_value()) return Error{"WAV: file ends inside the header (" + std::to_string(bytes.size()) + " bytes)"};
    WavHeader h = **parsed;
    // The subtraction is unsigned and relies on dataOffset lying within the input.
    uint64_t present = bytes.size() - h.dataOffset;
    if (h.dataSizeUnknown) {
        // With no declared size, the data runs to the end of the input, cut to whole frames: 1003
        // bytes with a blockAlign of 4 become 1000. The sample limit is then applied to this
        // derived size.
        h.dataBytes = present - present % static_cast<uint64_t>(h.format.blockAlign);
        if (h.frames() * h.format.channels > WavParser::kMaxSamples) return Error{"WAV: data too large"};
    } else if (h.dataBytes > present) {
        return Error{"WAV: data chunk truncated (" + std::to_string(h.dataBytes) + " bytes declared, " +
                     std::to_string(present) + " present)"};
    }
    // Empty clips are refused, which also keeps the modulo in GetData and SetData from dividing by
    // zero.
    if (h.frames() == 0) return Error{"WAV: no sample frames"};
    auto buffer = std::make_shared<ClipBuffer>(h.format.channels, h.format.frequency, h.frames());
    WavParser::Decode(h.format, bytes.data() + h.dataOffset, h.frames(), buffer->data.get());
    buffer->MarkComplete();
    return Make(std::move(name), std::move(buffer));
}

Result<std::shared_ptr<AudioClip>> AudioClip::LoadWavFile(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return Error{"WAV: cannot open " + path};
    // The bound allows kMaxSamples at eight bytes each plus the largest header, and is tested
    // before the whole file is read into memory.
    if (size > static_cast<uintmax_t>(WavParser::kMaxSamples) * 8 + WavParser::kMaxHeaderBytes)
        return Error{"WAV: file too large: " + path};
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    // A stream that failed to open also fails this read, so no separate open check is needed.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return Error{"WAV: cannot read " + path};
    auto clip = FromWav(std::filesystem::path(path).stem().string(), bytes);
    if (!clip) return Error{clip.error() + " (" + path + ")"};
    return clip;
}

float AudioClip::length() const {
    // The division is done in double and narrowed last; 66150 frames at 44100 Hz give 1.5 seconds.
    return buffer_ ? static_cast<float>(static_cast<double>(buffer_->frames) / buffer_->frequency) : 0.0f;
}

int AudioClip::samples() const { return buffer_ ? static_cast<int>(buffer_->frames) : 0; }

int64_t AudioClip::availableSamples() const {
    return buffer_ ? buffer_->readyFrames.load(std::memory_order_acquire) : 0;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (!buffer_ || data.empty() || offsetSamples < 0) return false;
    const size_t total = static_cast<size_t>(buffer_->frames * buffer_->channels);
    // The start is a float index wrapped into the clip: in a stereo clip of 100 frames, offset 120
    // is float 240, which wraps to 40, or frame 20. Reading 190 floats from there copies 160 up to
    // the end, then 30 from the start. Requests longer than the clip repeat it.
    size_t at = (static_cast<size_t>(offsetSamples) * buffer_->channels) % total;
    for (size_t done = 0; done < data.size();) {
        size_t n = std::min(data.size() - done, total - at);
        std::memcpy(data.data() + done, buffer_->data.get() + at, n * sizeof(float));
        done += n;
        at = 0;
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (!buffer_ || offsetSamples < 0 || !buffer_->complete.load(std::memory_order_acquire)) return false;
    // The clip itself accounts for one reference, so a higher count means someone else holds the
    // buffer.
    if (buffer_.use_count() > 1) {
        // A voice is playing this buffer: give the clip its own copy rather than write under it.
        auto copy = std::make_shared<ClipBuffer>(buffer_->channels, buffer_->frequency, buffer_->frames);
        std::memcpy(copy->data.get(), buffer_->data.get(),
                    static_cast<size_t>(buffer_->frames * buffer_->channels) * sizeof(float));
        // The copy must be marked complete too, or the next SetData would be refused. Replacing
        // the pointer leaves other holders on the old samples.
        copy->MarkComplete();
        buffer_ = std::move(copy);
    }
    const size_t total = static_cast<size_t>(buffer_->frames * buffer_->channels);
    size_t at = (static_cast<size_t>(offsetSamples) * buffer_->channels) % total;
    // When the data is longer than the clip, later samples overwrite those written on the previous
    // pass.
    for (size_t done = 0; done < data.size();) {
        size_t n = std::min(data.size() - done, total - at);
        std::memcpy(buffer_->data.get() + at, data.data() + done, n * sizeof(float));
        done += n;
        at = 0;
    }
    return true;
}

}  // namespace engine
