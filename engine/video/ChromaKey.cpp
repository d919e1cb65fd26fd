#include "engine/video/ChromaKey.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

// BT.601 chroma of a colour: (blue difference, red difference).
struct Chroma {
    float cb, cr;
};
inline float Luma(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }
inline Chroma ChromaOf(float r, float g, float b) {
    const float y = Luma(r, g, b);
    return {(b - y) * 0.564f, (r - y) * 0.713f};
}
// A smooth step from e0 to e1 (inverseWidth = 1 / (e1 - e0), made once per picture); a step of no
// width is a hard edge at e0.
inline float Smoothstep(float e0, float e1, float inverseWidth, float x) {
    if (e1 <= e0) return x < e0 ? 0.0f : 1.0f;
    const float t = std::clamp((x - e0) * inverseWidth, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// Rounds to the nearest byte (half up: the value is never negative here), without a call into
// the maths library for each channel of each pixel.
inline int RoundToByte(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(RoundToByte(v)); }

// How much of a dark pixel's lost chroma is given back (see the header).
constexpr float kShadowLift = 0.4f;
// Floor for the brightness in the lift, so near-black noise is not blown up: for a pure green key
// (luma 0.587) the lift stops at 5.87 to the power 0.4, about 2.03.
constexpr float kDarkestLuma = 0.1f;

// For each output column (or row), the source column it shows, or -1 outside the picture.
std::vector<int> SourceIndices(int size, float scale, float offset, bool flip) {
    std::vector<int> out(static_cast<size_t>(size));
    // Keeps the division below finite; a negative scale passes and mirrors the picture.
    const float s = std::abs(scale) > 1e-4f ? scale : 1e-4f;
    for (int i = 0; i < size; ++i) {
        // Centre of the output pixel in [0, 1], the source's place for it, and its pixel.
        float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(size);
        if (flip) u = 1.0f - u;
        // The inverse of the placement, scaling about the centre. For size 100, scale 2 and offset
        // 0, output pixel 0 has u = 0.005 and src = 0.2525, so it shows source pixel 25; at scale
        // 0.5 src is -0.49, outside the picture, which gives -1.
        float src = (u - 0.5f - offset) / s + 0.5f;
        if (flip) src = 1.0f - src;
        const float px = std::floor(src * static_cast<float>(size));
        out[static_cast<size_t>(i)] = px >= 0 && px < static_cast<float>(size) ? static_cast<int>(px) : -1;
    }
    return out;
}

}  // namespace

void ChromaKey::Apply(const Image& source, Image& out, const ChromaKeySettings& s) {
    if (!source.Valid()) {
        out = Image();
        return;
    }
    if (out.width != source.width || out.height != source.height || !out.Valid()) out = Image(source.width, source.height);
    const Chroma key = ChromaOf(s.keyColor.r, s.keyColor.g, s.keyColor.b);
    // A grey key has no hue to measure by; a floor keeps the distance finite.
    const float keyLength = std::max(0.05f, std::hypot(key.cb, key.cr));
    const float ux = key.cb / keyLength, uy = key.cr / keyLength;
    const float spill = std::clamp(s.spillRemoval, 0.0f, 1.0f);
    const float warm = s.temperature * 0.1f, magenta = s.tint * 0.1f;
    const float fade = std::clamp(s.fadeAmount, 0.0f, 1.0f);
    const float opacity = std::clamp(s.opacity, 0.0f, 1.0f);
    const int x0 = static_cast<int>(std::ceil(std::clamp(s.trimLeft, 0.0f, 1.0f) * source.width));
    const int x1 = source.width - static_cast<int>(std::ceil(std::clamp(s.trimRight, 0.0f, 1.0f) * source.width));
    const int y0 = static_cast<int>(std::ceil(std::clamp(s.trimTop, 0.0f, 1.0f) * source.height));
    const int y1 = source.height - static_cast<int>(std::ceil(std::clamp(s.trimBottom, 0.0f, 1.0f) * source.height));
    constexpr float kInv = 1.0f / 255.0f;
    const float keyLuma = Luma(s.keyColor.r, s.keyColor.g, s.keyColor.b);
    float lifts[256];  // by brightness, in 1/255 steps: a power per pixel would be slow
    for (int i = 0; i < 256; ++i) {
        const float lum = static_cast<float>(i) * kInv;
        lifts[i] = lum < keyLuma ? std::pow(keyLuma / std::max(lum, kDarkestLuma), kShadowLift) / keyLength
                                 : 1.0f / keyLength;
    }
    const float edgeEnd = s.threshold + s.tolerance;
    const float inverseEdge = edgeEnd > s.threshold ? 1.0f / (edgeEnd - s.threshold) : 0.0f;
    const bool placed = !(s.scale == Vector2{1, 1}) || !(s.offset == Vector2{0, 0});
    // Rows are stored top first, while +y moves the picture up.
    const std::vector<int> columns = placed ? SourceIndices(source.width, s.scale.x, s.offset.x, false) : std::vector<int>();
    const std::vector<int> rows = placed ? SourceIndices(source.height, s.scale.y, s.offset.y, true) : std::vector<int>();
    static constexpr uint8_t kNothing[4] = {0, 0, 0, 0};

    for (int y = 0; y < source.height; ++y) {
        const int sy = placed ? rows[static_cast<size_t>(y)] : y;
        const uint8_t* row = sy >= 0 ? source.rgba.data() + static_cast<size_t>(sy) * source.Stride() : nullptr;
        uint8_t* o = out.rgba.data() + static_cast<size_t>(y) * out.Stride();
        for (int x = 0; x < source.width; ++x, o += 4) {
            const int sx = placed ? columns[static_cast<size_t>(x)] : x;
            const uint8_t* in = row && sx >= 0 ? row + static_cast<size_t>(sx) * 4 : kNothing;
            float r = in[0] * kInv, g = in[1] * kInv, b = in[2] * kInv;
            const float lum = Luma(r, g, b);
            Chroma c = ChromaOf(r, g, b);
            // How much of the key's hue it carries, less twice what it has of other hues.
            const float along = c.cb * ux + c.cr * uy;
            const float across = std::abs(c.cr * ux - c.cb * uy);
            const float distance = 1.0f - (along - 2.0f * across) * lifts[RoundToByte(lum)];
            float alpha = Smoothstep(s.threshold, edgeEnd, inverseEdge, distance);
            // Spill: the part of the colour along the key's hue is taken out.
            if (along > 0 && spill > 0) {
                c.cb -= ux * along * spill;
                c.cr -= uy * along * spill;
                r = lum + 1.403f * c.cr;
                b = lum + 1.773f * c.cb;
                g = (lum - 0.299f * r - 0.114f * b) * (1.0f / 0.587f);
            }
            r += s.brightness;
            g += s.brightness;
            b += s.brightness;
            r = (r - 0.5f) * s.contrast + 0.5f;
            g = (g - 0.5f) * s.contrast + 0.5f;
            b = (b - 0.5f) * s.contrast + 0.5f;
            const float grey = Luma(r, g, b);
            r = grey + (r - grey) * s.saturation + warm;
            g = grey + (g - grey) * s.saturation - magenta;
            b = grey + (b - grey) * s.saturation - warm;
            r += (s.fadeColor.r - r) * fade;
            g += (s.fadeColor.g - g) * fade;
            b += (s.fadeColor.b - b) * fade;
            if (x < x0 || x >= x1 || y < y0 || y >= y1) alpha = 0;
            o[0] = ToByte(r);
            o[1] = ToByte(g);
            o[2] = ToByte(b);
            o[3] = ToByte(alpha * opacity * in[3] * kInv);
        }
    }
}

bool ChromaKey::Refresh() {
    // A player, when set, takes precedence over sourceTexture.
    const std::shared_ptr<Texture2D>& source = sourcePlayer ? sourcePlayer->texture() : sourceTexture;
    if (!source || !source->GetPixels().Valid()) return false;
    if (!outputTexture) outputTexture = Texture2D::Create(source->width(), source->height(), "ChromaKey");
    Image& out = outputTexture->EditPixels();
    Apply(source->GetPixels(), out, settings);
    outputTexture->Apply();
    // Recorded only after a successful pass, so a source that has no pixels yet is tried again on
    // a later LateUpdate.
    lastSource_ = source.get();
    lastVersion_ = source->version();
    lastSettings_ = settings;
    return true;
}

void ChromaKey::LateUpdate() {
    const std::shared_ptr<Texture2D>& source = sourcePlayer ? sourcePlayer->texture() : sourceTexture;
    if (!source) return;
    if (source.get() == lastSource_ && source->version() == lastVersion_ && settings == lastSettings_) return;
    Refresh();
}

}  // namespace engine
