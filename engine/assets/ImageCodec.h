#pragma once
// Image codecs: PNG (libpng) and JPEG (libjpeg-turbo) to and from Image.
// Thread: every function is reentrant and may run on any thread (the network layer decodes on
// worker threads); no state is shared between calls.
// Limits: decoders refuse truncated or corrupt data, and refuse pictures beyond ImageLimits
// (checked from the header, before the pixel buffer is allocated), with a clear Error.
// Encoders refuse an Image whose buffer does not match its size.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Result.h"

namespace engine {

struct ImageLimits {
    int maxSide = 16384;
    uint64_t maxPixels = 256ull * 1024 * 1024;
    size_t maxInputBytes = 256u * 1024 * 1024;
};

enum class ImageFormat { Unknown, Png, Jpeg };

// Sniffs the format from the first bytes (PNG signature, JPEG start-of-image marker).
ImageFormat DetectImageFormat(std::span<const uint8_t> bytes);

// Decodes PNG or JPEG, chosen by the magic bytes.
Result<Image> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits = {});

// Any PNG colour type and depth comes out as RGBA8 (palette/grey expanded, 16-bit scaled down).
Result<Image> DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits = {});

// Greyscale, YCbCr and Adobe CMYK JPEGs come out as RGBA8 with alpha 255.
Result<Image> DecodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits = {});

Result<std::vector<uint8_t>> EncodePng(const Image& image);

// Alpha is dropped (JPEG has none); quality is clamped to 1..100.
Result<std::vector<uint8_t>> EncodeJpeg(const Image& image, int quality = 75);

// Shared by the decoders and the SVG rasteriser: refuses empty sizes and sizes beyond the limits.
Result<void> CheckImageSize(uint64_t width, uint64_t height, const ImageLimits& limits);

}  // namespace engine
