#pragma once
// DownloadHandlerTexture: gathers a JPEG or PNG body in memory, decodes it on a worker thread
// and makes the Texture2D back on the main thread (textures belong to the main thread). A body
// that does not decode fails the request with a DataProcessingError.
// Thread: main thread (see DownloadHandler); the decode job shares only its own slot.
// Limits: maxBytes bounds the body (default 32 MiB); the decoder's ImageLimits bound the picture
// (SetDecoding may give tighter ones, and a box the picture is scaled down into while decoding).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/net/DownloadHandler.h"

namespace engine {

class Texture2D;

constexpr size_t kTextureMaxBytes = 32u * 1024 * 1024;

class DownloadHandlerTexture : public DownloadHandler {
public:
    explicit DownloadHandlerTexture(size_t maxBytes = kTextureMaxBytes, std::string name = {})
        : maxBytes_(maxBytes), name_(std::move(name)) {}

    std::shared_ptr<Texture2D> texture() const { return texture_; }
    // Before the body arrives: the limits the picture is checked against and the box it is
    // decoded into (DecodeImage).
    void SetDecoding(const ImageLimits& limits, ImageFit fit) {
        limits_ = limits;
        fit_ = fit;
    }

    Result<void> Begin(long status, int64_t contentLength) override;
    Result<void> Write(std::span<const uint8_t> bytes) override;
    void Finish() override;
    std::optional<Result<void>> FinishResult() override;
    void Discard() override;

private:
    struct Slot;

    size_t maxBytes_;
    std::string name_;
    ImageLimits limits_;
    ImageFit fit_;
    bool ignoreBody_ = false;
    std::vector<uint8_t> bytes_;
    std::shared_ptr<Slot> slot_;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
