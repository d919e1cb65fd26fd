/*
 * Tells PNG from JPEG by the leading bytes and hands the data to the matching decoder, and holds
 * the size check the decoders share. The decoders repeat the format test, so data passed straight
 * to the wrong one gives an Error.
 */
#include "engine/assets/ImageCodec.h"

#include <algorithm>
#include <string>

namespace engine {

ImageFormat DetectImageFormat(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

Result<Image> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits) {
    switch (DetectImageFormat(bytes)) {
        case ImageFormat::Png: return DecodePng(bytes, limits);
        case ImageFormat::Jpeg: return DecodeJpeg(bytes, limits);
        default: break;
    }
    if (bytes.empty()) return Error{"image: no data"};
    return Error{"image: unknown format (neither PNG nor JPEG)"};
}

Result<void> CheckImageSize(uint64_t width, uint64_t height, const ImageLimits& limits) {
    const auto size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) return Error{"empty picture (" + size + ")"};
    const auto maxSide = static_cast<uint64_t>(limits.maxSide);
    // The side tests run first, so under the default limits the product is at most 16384 * 16384 =
    // 268435456. That equals maxPixels and still passes.
    if (width > maxSide || height > maxSide || width * height > limits.maxPixels) {
        return Error{"picture too large (" + size + ")"};
    }
    return Ok();
}

}  // namespace engine
