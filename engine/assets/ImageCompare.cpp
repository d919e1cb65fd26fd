#include "engine/assets/ImageCompare.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/ImageCodec.h"
#include "engine/storage/FileSystem.h"

namespace engine {

Result<PictureDifference> ComparePictures(const Image& a, const Image& b, int threshold) {
    if (a.width != b.width || a.height != b.height)
        return Error{"pictures differ in size: " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
                     std::to_string(b.width) + "x" + std::to_string(b.height)};
    PictureDifference out;
    const size_t pixels = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
    if (pixels == 0) return out;
    size_t differing = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const Rgba8 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            out.largestDelta = std::max(out.largestDelta, d);
            if (d > threshold) ++differing;
        }
    }
    out.differingPercent = 100.0 * static_cast<double>(differing) / static_cast<double>(pixels);
    return out;
}

Result<PictureDifference> ComparePictureFiles(const std::filesystem::path& a, const std::filesystem::path& b,
                                              int threshold) {
    const ImageLimits limits;
    auto load = [&](const std::filesystem::path& p) -> Result<Image> {
        auto bytes = FileSystem::ReadAll(p, limits.maxInputBytes);
        if (!bytes) return Error{p.string() + ": " + bytes.error()};
        const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
        auto image = DecodeImage(std::span<const uint8_t>(data, bytes->size()), limits);
        if (!image) return Error{p.string() + ": " + image.error()};
        return std::move(*image);
    };
    auto first = load(a);
    if (!first) return Error{first.error()};
    auto second = load(b);
    if (!second) return Error{second.error()};
    return ComparePictures(*first, *second, threshold);
}

}  // namespace engine
