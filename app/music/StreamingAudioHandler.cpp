#include "app/music/StreamingAudioHandler.h"

#include "engine/audio/WavParser.h"

using namespace engine;

namespace app {

StreamingAudioHandler::StreamingAudioHandler(std::string clipName) : stream_(std::move(clipName)) {}

Result<void> StreamingAudioHandler::Begin(long status, int64_t contentLength) {
    (void)status;
    contentLength_ = contentLength;
    return Ok();
}

Result<void> StreamingAudioHandler::CheckHeader() {
    auto parsed = WavParser::ParseHeader(head_);
    if (!parsed) return Error{parsed.error()};
    if (!parsed->has_value()) return Ok();  // not all of it yet
    const WavHeader& h = **parsed;
    checked_ = true;
    if (h.dataSizeUnknown) return Ok();  // the clip refuses it with its own words
    const uint64_t promised = h.dataOffset + h.dataBytes;
    if (contentLength_ >= 0 && promised > static_cast<uint64_t>(contentLength_))
        return Error{"WAV: the header promises " + std::to_string(promised) + " bytes, the file has " +
                     std::to_string(contentLength_)};
    const int64_t samples = h.frames() * h.format.channels;
    const double seconds = static_cast<double>(h.frames()) / h.format.frequency;
    if (samples > kMaxSongSamples || seconds > kMaxSongSeconds)
        return Error{"WAV: a song of " + std::to_string(static_cast<long long>(seconds)) + " s is too long"};
    return Ok();
}

Result<void> StreamingAudioHandler::Write(std::span<const uint8_t> bytes) {
    if (checked_) return stream_.AppendBytes(bytes);
    head_.insert(head_.end(), bytes.begin(), bytes.end());
    if (auto ok = CheckHeader(); !ok) return ok;
    if (!checked_) return Ok();
    std::vector<uint8_t> held;
    held.swap(head_);
    return stream_.AppendBytes(held);
}

void StreamingAudioHandler::Finish() {
    if (!checked_ && !head_.empty()) {
        // A body shorter than its header: let the clip say what is missing.
        std::vector<uint8_t> held;
        held.swap(head_);
        (void)stream_.AppendBytes(held);
    }
}

std::optional<Result<void>> StreamingAudioHandler::FinishResult() {
    const bool cut = stream_.headerReady() && !stream_.isComplete();
    const uint64_t expected = stream_.expectedBytes();
    const uint64_t received = stream_.bytesReceived();
    stream_.Finish();
    if (!stream_.error().empty()) return Result<void>(Error{stream_.error()});
    if (!stream_.headerReady()) return Result<void>(Error{"WAV: the file is empty"});
    if (cut)
        return Result<void>(Error{"WAV: the file ended after " + std::to_string(received) + " of " +
                                  std::to_string(expected) + " bytes"});
    return Result<void>(Ok());
}

void StreamingAudioHandler::Discard() { stream_.Finish(); }

}  // namespace app
