#include "engine/assets/ImageCodec.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

ImageFormat DetectImageFormat(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

Result<Image> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits, ImageFit fit) {
    switch (DetectImageFormat(bytes)) {
        case ImageFormat::Png: {
            auto decoded = DecodePng(bytes, limits);
            if (decoded && fit.Active()) return ScaleDownToFit(std::move(*decoded), fit);
            return decoded;
        }
        case ImageFormat::Jpeg: return DecodeJpeg(bytes, limits, fit);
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

ImageSize FittedSize(int width, int height, ImageFit fit) {
    if (!fit.Active() || width <= 0 || height <= 0 || (width <= fit.maxWidth && height <= fit.maxHeight))
        return {width, height};
    const double scale = std::min(double(fit.maxWidth) / width, double(fit.maxHeight) / height);
    const int w = std::clamp(static_cast<int>(std::lround(width * scale)), 1, fit.maxWidth);
    const int h = std::clamp(static_cast<int>(std::lround(height * scale)), 1, fit.maxHeight);
    return {w, h};
}

// Box filter: each target pixel is the average of the source area it covers, with the edge
// pixels of that area weighted by how much of them it covers. Exact for whole-number ratios.
Image ScaleDownToFit(Image image, ImageFit fit) {
    if (!image.Valid()) return image;
    const ImageSize size = FittedSize(image.width, image.height, fit);
    if (size.width == image.width && size.height == image.height) return image;
    Image out(size.width, size.height);
    const double sx = double(image.width) / size.width;
    const double sy = double(image.height) / size.height;
    std::vector<double> sums(static_cast<size_t>(size.width) * 4);
    for (int ty = 0; ty < size.height; ++ty) {
        std::fill(sums.begin(), sums.end(), 0.0);
        const double y0 = ty * sy, y1 = (ty + 1) * sy;
        for (int y = static_cast<int>(y0); y < image.height && y < y1; ++y) {
            const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
            const uint8_t* row = image.rgba.data() + size_t(y) * image.Stride();
            for (int tx = 0; tx < size.width; ++tx) {
                const double x0 = tx * sx, x1 = (tx + 1) * sx;
                double* sum = &sums[size_t(tx) * 4];
                for (int x = static_cast<int>(x0); x < image.width && x < x1; ++x) {
                    const double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
                    const uint8_t* p = row + size_t(x) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
                }
            }
        }
        const double area = sx * sy;
        uint8_t* dst = out.rgba.data() + size_t(ty) * out.Stride();
        for (size_t i = 0; i < sums.size(); ++i)
            dst[i] = static_cast<uint8_t>(std::clamp(std::lround(sums[i] / area), 0l, 255l));
    }
    return out;
}

}  // namespace engine
