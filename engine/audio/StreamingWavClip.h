#pragma once
// StreamingWavClip: builds an AudioClip from WAV bytes as they arrive (a web request feeds each
// chunk to AppendBytes). Once the header is in, the clip knows its channels, rate and length and
// can be played; a voice that reaches the frames not yet arrived waits there in silence and
// goes on when they come. Finish() says the stream ended: a clip cut short then ends where its
// data ends instead of waiting.
// Errors are sticky: after a bad header every later AppendBytes returns the same error.
// Thread: main thread only. Ownership: the clip is shared (clip()); this object owns only the
// decoding state and may be dropped once the stream is done.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavParser.h"
#include "engine/core/Result.h"

namespace engine {

class StreamingWavClip {
public:
    explicit StreamingWavClip(std::string name);

    Result<void> AppendBytes(std::span<const uint8_t> bytes);
    void Finish();

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    bool headerReady() const { return header_.has_value(); }
    // Every frame the header promised has arrived, or Finish() was called.
    bool isComplete() const;
    uint64_t bytesReceived() const { return received_; }
    // Header plus data size; 0 until the header is in.
    uint64_t expectedBytes() const { return header_ ? header_->dataOffset + header_->dataBytes : 0; }
    const std::string& error() const { return error_; }

private:
    Result<void> Fail(std::string message);
    void DecodePending();

    std::shared_ptr<AudioClip> clip_;
    std::optional<WavHeader> header_;
    std::vector<uint8_t> pending_;  // header bytes until parsed, then a partial frame
    uint64_t received_ = 0;
    uint64_t dataConsumed_ = 0;     // data bytes decoded so far
    std::string error_;
};

}  // namespace engine
