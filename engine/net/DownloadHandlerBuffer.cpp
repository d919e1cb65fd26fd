/*
 * Collects a response body in memory, checking the limit against the announced length and again on
 * each chunk, since that length may be absent or wrong.
 */
#include "engine/net/DownloadHandlerBuffer.h"

#include <algorithm>

namespace engine {

namespace {
// Content-Length comes from the remote side: reserve up to this much, grow past it as bytes come.
constexpr uint64_t kMaxReserve = 64ull * 1024 * 1024;
}  // namespace

Result<void> DownloadHandlerBuffer::TooLarge(uint64_t size) const {
    return Error{"Response of " + std::to_string(size) + " bytes is larger than the limit of " +
                 std::to_string(maxBytes_) + " bytes"};
}

Result<void> DownloadHandlerBuffer::Begin(long, int64_t contentLength) {
    data_.clear();
    if (contentLength <= 0) return Ok();
    const auto length = static_cast<uint64_t>(contentLength);
    if (maxBytes_ != 0 && length > maxBytes_) return TooLarge(length);
    // An announced 200 MiB reserves only 64 MiB.
    data_.reserve(static_cast<size_t>(std::min(length, kMaxReserve)));
    return Ok();
}

Result<void> DownloadHandlerBuffer::Write(std::span<const uint8_t> bytes) {
    // Checked before inserting, so a refused chunk leaves data_ unchanged: 90 bytes held plus 20
    // arriving fails a limit of 100.
    if (maxBytes_ != 0 && data_.size() + bytes.size() > maxBytes_) return TooLarge(data_.size() + bytes.size());
    data_.insert(data_.end(), bytes.begin(), bytes.end());
    return Ok();
}

}  // namespace engine
