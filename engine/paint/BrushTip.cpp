#include "engine/paint/BrushTip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMaxTip = 1024;

int ClampSize(int size) { return std::clamp(size, 1, kMaxTip); }

}  // namespace

BrushTip BrushTip::Round(int diameter, float hardness, float spacing) {
    BrushTip tip;
    tip.size = ClampSize(diameter);
    tip.spacing = std::clamp(spacing, 0.02f, 4.0f);
    tip.alpha.resize(static_cast<std::size_t>(tip.size) * tip.size);
    const float radius = tip.size * 0.5f;
    const float hard = std::clamp(hardness, 0.0f, 1.0f);
    // Full coverage inside `inner`, falling smoothly to nothing at the rim; the last pixel of a
    // hard tip is anti-aliased.
    const float inner = std::max(0.0f, radius * hard - 1.0f);
    for (int y = 0; y < tip.size; ++y) {
        for (int x = 0; x < tip.size; ++x) {
            const float dx = x + 0.5f - radius;
            const float dy = y + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = 0;
            if (d <= inner) {
                a = 1;
            } else if (d < radius) {
                const float t = (d - inner) / std::max(radius - inner, 1e-3f);
                a = 1 - t * t * (3 - 2 * t);
            }
            tip.alpha[static_cast<std::size_t>(y) * tip.size + x] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    return tip;
}

BrushTip BrushTip::Crayon(int diameter) {
    BrushTip tip = Round(diameter, 0.85f, 0.15f);
    tip.grain = BrushGrain::Crayon;
    return tip;
}

BrushTip BrushTip::Stamp(const Image& picture, int size) {
    BrushTip tip;
    if (!picture.Valid()) return tip;
    tip.size = ClampSize(size);
    tip.spacing = 1.0f;
    tip.alpha.assign(static_cast<std::size_t>(tip.size) * tip.size, 255);
    tip.picture = Image(tip.size, tip.size);
    const float scale = std::min(static_cast<float>(tip.size) / picture.width, static_cast<float>(tip.size) / picture.height);
    const float offX = (tip.size - picture.width * scale) * 0.5f;
    const float offY = (tip.size - picture.height * scale) * 0.5f;
    // Bilinear sampling of the source for each pixel of the tip.
    for (int y = 0; y < tip.size; ++y) {
        for (int x = 0; x < tip.size; ++x) {
            const float sx = (x + 0.5f - offX) / scale - 0.5f;
            const float sy = (y + 0.5f - offY) / scale - 0.5f;
            if (sx < -0.5f || sy < -0.5f || sx > picture.width - 0.5f || sy > picture.height - 0.5f) continue;
            const int x0 = static_cast<int>(std::floor(sx));
            const int y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - x0;
            const float fy = sy - y0;
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const int px = std::clamp(x0 + (k & 1), 0, picture.width - 1);
                const int py = std::clamp(y0 + (k >> 1), 0, picture.height - 1);
                const float wgt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                const Rgba8 c = picture.GetPixel(px, py);
                // Colours weighted by their alpha, so transparent pixels do not darken the edge.
                acc[0] += c.r * (c.a / 255.0f) * wgt;
                acc[1] += c.g * (c.a / 255.0f) * wgt;
                acc[2] += c.b * (c.a / 255.0f) * wgt;
                acc[3] += c.a * wgt;
            }
            Rgba8 out;
            if (acc[3] > 0.5f) {
                const float un = 255.0f / acc[3];
                out = {static_cast<std::uint8_t>(std::clamp(acc[0] * un, 0.0f, 255.0f)),
                       static_cast<std::uint8_t>(std::clamp(acc[1] * un, 0.0f, 255.0f)),
                       static_cast<std::uint8_t>(std::clamp(acc[2] * un, 0.0f, 255.0f)),
                       static_cast<std::uint8_t>(std::clamp(acc[3], 0.0f, 255.0f))};
            }
            tip.picture.SetPixel(x, y, out);
        }
    }
    return tip;
}

}  // namespace engine
