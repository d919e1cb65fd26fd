#pragma once
// DownloadHandlerBuffer: keeps the body in memory (text, JSON, XML, small binaries). The body
// of an error response (status >= 400) is kept too, so callers can read a server's error text.
// Thread: main thread only (see DownloadHandler).
// Limits: maxBytes (0 = no limit) bounds the body; a longer body fails the request with a
// DataProcessingError as soon as the limit is passed (or at once, from Content-Length).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/net/DownloadHandler.h"

namespace engine {

class DownloadHandlerBuffer : public DownloadHandler {
public:
    explicit DownloadHandlerBuffer(size_t maxBytes = 0) : maxBytes_(maxBytes) {}

    const std::vector<uint8_t>& data() const { return data_; }
    std::string text() const { return std::string(data_.begin(), data_.end()); }
    size_t maxBytes() const { return maxBytes_; }
    void SetMaxBytes(size_t maxBytes) { maxBytes_ = maxBytes; }
    // Hands the bytes over without a copy; the handler is empty afterwards.
    std::vector<uint8_t> TakeData() { return std::move(data_); }

    Result<void> Begin(long status, int64_t contentLength) override;
    Result<void> Write(std::span<const uint8_t> bytes) override;

private:
    Result<void> TooLarge(uint64_t size) const;

    size_t maxBytes_;
    std::vector<uint8_t> data_;
};

}  // namespace engine
