/*
 * Reads and compares pixels for the rendering tests. Images keep row 0 at the top, so At turns the
 * row round; Count and CountNear visit every pixel, where orientation makes no difference, and
 * Near decides each match.
 */
#pragma once
// Pixel checks for rendering tests: coordinates from the bottom-left (as the engine draws),
// colours compared within a stated tolerance per channel.
#include <cstdlib>
#include <functional>

#include "engine/assets/Image.h"

namespace tumstest {

// In an image 48 high, 5 from the bottom is row 42.
inline engine::Rgba8 At(const engine::Image& img, int x, int yFromBottom) {
    return img.GetPixel(x, img.height - 1 - yFromBottom);
}

// Alpha counts too, so transparent black does not match kBlack.
inline bool Near(engine::Rgba8 a, engine::Rgba8 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline int Count(const engine::Image& img, const std::function<bool(engine::Rgba8)>& pred) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (pred(img.GetPixel(x, y))) ++n;
    return n;
}

inline int CountNear(const engine::Image& img, engine::Rgba8 c, int tolerance = 3) {
    return Count(img, [&](engine::Rgba8 p) { return Near(p, c, tolerance); });
}

inline const engine::Rgba8 kRed{255, 0, 0, 255};
inline const engine::Rgba8 kGreen{0, 255, 0, 255};
inline const engine::Rgba8 kBlue{0, 0, 255, 255};
inline const engine::Rgba8 kBlack{0, 0, 0, 255};
inline const engine::Rgba8 kWhite{255, 255, 255, 255};

}  // namespace tumstest
