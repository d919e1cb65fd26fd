/*
 * Manages a texture's CPU pixels and the release of its GPU copy. The two are linked only by
 * version numbers: LoadImage replaces the pixels and bumps the version, while SetPixels leaves
 * that to a later Apply.
 */
#include "engine/assets/Texture2D.h"

#include "engine/assets/ImageCodec.h"

namespace engine {

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::string name) {
    return std::make_shared<Texture2D>(width, height, std::move(name));
}

std::shared_ptr<Texture2D> Texture2D::Create(Image pixels, std::string name) {
    return std::make_shared<Texture2D>(std::move(pixels), std::move(name));
}

Texture2D::Texture2D(int width, int height, std::string name) : name(std::move(name)), pixels_(width, height) {}

Texture2D::Texture2D(Image pixels, std::string name) : name(std::move(name)), pixels_(std::move(pixels)) {}

Texture2D::~Texture2D() { ReleaseGpu(); }

// Clearing the handle makes a second call, such as the destructor's, do nothing. Versions start at
// 1, so resetting uploadedVersion to 0 makes NeedsUpload true again.
void Texture2D::ReleaseGpu() {
    if (gpu.handle && gpu.release) gpu.release(gpu.handle);
    gpu.handle = nullptr;
    gpu.uploadedVersion = 0;
}

Result<void> Texture2D::SetPixels(Image pixels) {
    if (!pixels.Valid()) return Error{"Texture2D: pixel buffer does not match its size"};
    pixels_ = std::move(pixels);
    return Ok();
}

Result<void> Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    // Decoding goes into a separate result, so a failure returns before pixels_ is touched.
    auto decoded = DecodeImage(bytes);
    if (!decoded) return Error{decoded.error()};
    pixels_ = std::move(*decoded);
    Apply();
    return Ok();
}

Result<std::vector<uint8_t>> Texture2D::EncodeToPNG() const { return EncodePng(pixels_); }

Result<std::vector<uint8_t>> Texture2D::EncodeToJPG(int quality) const { return EncodeJpeg(pixels_, quality); }

}  // namespace engine
