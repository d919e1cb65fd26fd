#include "engine/paint/PaintMask.h"

namespace engine {

PaintMask::PaintMask(int width, int height)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      walls_(static_cast<std::size_t>(width_) * height_) {}

PaintMask PaintMask::FromLineArt(const Image& lineArt, std::uint8_t wallAlpha) {
    if (!lineArt.Valid()) return {};
    const int w = lineArt.width;
    const int h = lineArt.height;
    PaintMask mask(w, h);
    const std::uint8_t* const rgba = lineArt.rgba.data();
    const auto alpha = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int a = alpha(x, y);
            bool wall = a >= wallAlpha;
            if (!wall && a >= kRidgeAlpha) {
                wall = (a >= alpha(x - 1, y) && a >= alpha(x + 1, y)) || (a >= alpha(x, y - 1) && a >= alpha(x, y + 1));
            }
            mask.walls_[static_cast<std::size_t>(y) * w + x] = wall ? 1 : 0;
        }
    }
    return mask;
}

}  // namespace engine
