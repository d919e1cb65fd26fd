/*
 * Decodes a WAV stream piece by piece into one buffer sized from its header. AppendBytes gathers
 * bytes in pending_ until the header parses; from then on DecodePending converts the whole frames,
 * announces them through readyFrames and keeps the remainder for the next call. Finish marks the
 * buffer complete even if frames are missing.
 */
#include "engine/audio/StreamingWavClip.h"

#include <algorithm>

namespace engine {

StreamingWavClip::StreamingWavClip(std::string name) : clip_(AudioClip::Make(std::move(name), nullptr)) {}

Result<void> StreamingWavClip::Fail(std::string message) {
    error_ = std::move(message);
    return Error{error_};
}

Result<void> StreamingWavClip::AppendBytes(std::span<const uint8_t> bytes) {
    if (!error_.empty()) return Error{error_};
    received_ += bytes.size();
    if (isComplete()) return Ok();  // bytes after the data chunk (trailing chunks) are not sound
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    if (!header_) {
        auto parsed = WavParser::ParseHeader(pending_);
        if (!parsed) return Fail(parsed.error());
        // The header is not whole yet; the bytes stay and are parsed again from the start with the
        // next piece.
        if (!parsed->has_value()) return Ok();
        WavHeader h = **parsed;
        if (h.dataSizeUnknown) return Fail("WAV: stream does not state its data size");
        if (h.frames() == 0) return Fail("WAV: no sample frames");
        header_ = h;
        // From here on pending_ starts at a frame boundary, as DecodePending expects.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(h.dataOffset));
        clip_->buffer_ = std::make_shared<ClipBuffer>(h.format.channels, h.format.frequency, h.frames());
    }
    DecodePending();
    return Ok();
}

void StreamingWavClip::DecodePending() {
    ClipBuffer& buffer = *clip_->buffer_;
    const uint64_t align = static_cast<uint64_t>(header_->format.blockAlign);
    // Caps decoding at the stated data size, since trailing chunks can arrive together with the
    // last frames.
    const uint64_t wanted = header_->dataBytes - dataConsumed_;
    const uint64_t usable = std::min<uint64_t>(pending_.size(), wanted);
    // With 4-byte frames, 10 pending bytes give 2 frames and leave 2 bytes waiting.
    const int64_t frames = static_cast<int64_t>(usable / align);
    if (frames == 0) return;
    const int64_t at = buffer.readyFrames.load(std::memory_order_relaxed);
    WavParser::Decode(header_->format, pending_.data(), frames,
                      buffer.data.get() + at * buffer.channels);
    const uint64_t used = static_cast<uint64_t>(frames) * align;
    dataConsumed_ += used;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
    // Stored after decoding and with release order, so a reader that acquires the count also sees
    // the samples.
    buffer.readyFrames.store(at + frames, std::memory_order_release);
    if (at + frames == buffer.frames) {
        buffer.complete.store(true, std::memory_order_release);
        pending_.clear();
        pending_.shrink_to_fit();
    }
}

void StreamingWavClip::Finish() {
    if (!header_) {
        if (error_.empty()) error_ = "WAV: stream ended inside the header";
        return;
    }
    clip_->buffer_->complete.store(true, std::memory_order_release);
    pending_.clear();
}

bool StreamingWavClip::isComplete() const {
    return header_ && clip_->buffer_->complete.load(std::memory_order_acquire);
}

}  // namespace engine
