#pragma once
// Image codecs: PNG (libpng) and JPEG (libjpeg-turbo) to and from Image.
// Thread: every function is reentrant and may run on any thread (the network layer decodes on
// worker threads); no state is shared between calls.
// Limits: decoders refuse truncated or corrupt data, and refuse pictures beyond ImageLimits
// (checked from the header, before the pixel buffer is allocated), with a clear Error.
// Encoders refuse an Image whose buffer does not match its size.
// Fit: a decoder asked to fit a box returns the picture scaled down into it (aspect kept, never
// enlarged). JPEG scales while decoding (libjpeg's M/8 scaling) and then averages down to the
// box, so a huge picture never exists at full size in memory; PNG is decoded whole, then scaled.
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
    // Pixels a decoder may hold at once: a JPEG decoded scaled counts its scaled size, a PNG its
    // full size. Bounds the memory of a picture that claims a size within the limits above.
    uint64_t maxDecodedPixels = 256ull * 1024 * 1024;
    // Working memory of the JPEG decoder beyond the pixels (whole-picture coefficient buffers of
    // progressive files); 0 = no bound of our own.
    size_t maxDecoderBytes = 0;
};

// The box a decoded picture must fit in; 0 on both sides = the picture's full size.
struct ImageFit {
    int maxWidth = 0;
    int maxHeight = 0;
    bool Active() const { return maxWidth > 0 && maxHeight > 0; }
};

// The size a width x height picture gets within `fit`: aspect kept (rounded, at least 1 pixel),
// never larger than the picture itself.
struct ImageSize {
    int width = 0;
    int height = 0;
};
ImageSize FittedSize(int width, int height, ImageFit fit);

// Scales a picture down into `fit` by averaging the source pixels each target pixel covers; a
// picture that already fits comes back unchanged.
Image ScaleDownToFit(Image image, ImageFit fit);

enum class ImageFormat { Unknown, Png, Jpeg };

// Sniffs the format from the first bytes (PNG signature, JPEG start-of-image marker).
ImageFormat DetectImageFormat(std::span<const uint8_t> bytes);

// Decodes PNG or JPEG, chosen by the magic bytes.
Result<Image> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits = {}, ImageFit fit = {});

// Any PNG colour type and depth comes out as RGBA8 (palette/grey expanded, 16-bit scaled down).
Result<Image> DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits = {});

// Greyscale, YCbCr and Adobe CMYK JPEGs come out as RGBA8 with alpha 255.
Result<Image> DecodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits = {}, ImageFit fit = {});

Result<std::vector<uint8_t>> EncodePng(const Image& image);

// Alpha is dropped (JPEG has none); quality is clamped to 1..100.
Result<std::vector<uint8_t>> EncodeJpeg(const Image& image, int quality = 75);

// Shared by the decoders and the SVG rasteriser: refuses empty sizes and sizes beyond the limits.
Result<void> CheckImageSize(uint64_t width, uint64_t height, const ImageLimits& limits);

}  // namespace engine
