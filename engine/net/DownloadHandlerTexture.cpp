#include "engine/net/DownloadHandlerTexture.h"

#include <atomic>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/net/WebRequestManager.h"
#include "engine/net/WorkerPool.h"

namespace engine {

// Hand-over point between the main thread and the decoding worker.
struct DownloadHandlerTexture::Slot {
    std::vector<uint8_t> bytes;
    std::optional<Result<Image>> image;
    std::atomic<bool> done{false};
};

Result<void> DownloadHandlerTexture::Begin(long status, int64_t contentLength) {
    ignoreBody_ = status >= 400;
    bytes_.clear();
    if (ignoreBody_ || contentLength <= 0) return Ok();
    if (static_cast<uint64_t>(contentLength) > maxBytes_) {
        return Error{"Picture of " + std::to_string(contentLength) + " bytes is larger than the limit of " +
                     std::to_string(maxBytes_) + " bytes"};
    }
    bytes_.reserve(static_cast<size_t>(contentLength));
    return Ok();
}

Result<void> DownloadHandlerTexture::Write(std::span<const uint8_t> bytes) {
    if (ignoreBody_) return Ok();
    // Needed besides the check in Begin, which sees only an announced length.
    if (bytes_.size() + bytes.size() > maxBytes_) {
        return Error{"Picture is larger than the limit of " + std::to_string(maxBytes_) + " bytes"};
    }
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return Ok();
}

void DownloadHandlerTexture::Finish() {
    if (ignoreBody_) return;
    slot_ = std::make_shared<Slot>();
    slot_->bytes = std::move(bytes_);
    bytes_ = {};
    WebRequestManager::Workers().Submit([slot = slot_, limits = limits_, fit = fit_] {
        slot->image = DecodeImage(slot->bytes, limits, fit);
        slot->bytes = {};
        slot->done.store(true, std::memory_order_release);
    });
}

std::optional<Result<void>> DownloadHandlerTexture::FinishResult() {
    if (ignoreBody_) return Result<void>(Ok());
    if (!slot_) return Result<void>(Error{"No picture was received"});
    if (!slot_->done.load(std::memory_order_acquire)) return std::nullopt;
    // Moving the slot out means the outcome can be collected only once.
    auto slot = std::move(slot_);
    if (!*slot->image) return Result<void>(Error{"Cannot decode the picture: " + slot->image->error()});
    texture_ = Texture2D::Create(std::move(slot->image->value()), name_);
    return Result<void>(Ok());
}

void DownloadHandlerTexture::Discard() {
    bytes_ = {};
    slot_.reset();  // a running decode finishes into a slot nobody reads
}

}  // namespace engine
