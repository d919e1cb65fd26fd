#pragma once
// DownloadHandler: where a WebRequest puts the body it receives (memory, a file, a texture).
// Thread: every call comes from the main thread inside WebRequestManager::Poll; slow work a
// handler starts in Finish (decoding, fsync) runs elsewhere and is collected by FinishResult.
// Ownership: a WebRequest owns its handler; the handler lives as long as the request.
// Order of calls: Begin once; HasRoom/Write per chunk; then Finish and FinishResult (each Poll
// until it has an outcome) on success, or Discard on failure, abort or release. Any error
// returned makes the request a DataProcessingError.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Result.h"

namespace engine {

class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    // Before the first body byte (for an empty body: when the transfer ends). status is the
    // HTTP status (200 for a file:// address); contentLength is -1 when the server did not say.
    virtual Result<void> Begin(long status, int64_t contentLength) {
        (void)status;
        (void)contentLength;
        return Ok();
    }
    // False holds the transfer back (it is paused until a later Poll) while a queue drains.
    virtual bool HasRoom(size_t bytes) const {
        (void)bytes;
        return true;
    }
    virtual Result<void> Write(std::span<const uint8_t> bytes) = 0;
    // The whole body has arrived: start any slow finishing work off the main thread.
    virtual void Finish() {}
    // The outcome once finishing is over; nullopt while it still runs.
    virtual std::optional<Result<void>> FinishResult() { return Result<void>(Ok()); }
    // The request failed, was aborted or released before success: drop partial output.
    virtual void Discard() {}
};

}  // namespace engine
