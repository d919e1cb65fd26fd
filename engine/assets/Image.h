#pragma once
// Image: a plain CPU picture in RGBA8, straight (not premultiplied) alpha, row-major with the top
// row first — the one pixel layout every codec, the SVG rasteriser and Texture2D agree on.
// Thread: a value type; share across threads only by copy or with your own lock.
// Limits: GetPixel/SetPixel ignore coordinates outside the picture (read as transparent black).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h, Rgba8 fill = {})
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), rgba(PixelCount() * 4) {
        if (fill != Rgba8{}) Fill(fill);
    }

    bool Empty() const { return width <= 0 || height <= 0; }
    // True when the buffer holds exactly width * height pixels.
    bool Valid() const { return width > 0 && height > 0 && rgba.size() == PixelCount() * 4; }
    size_t PixelCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    size_t Stride() const { return static_cast<size_t>(width) * 4; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    Rgba8 GetPixel(int x, int y) const {
        if (!Contains(x, y)) return {};
        const uint8_t* p = &rgba[Offset(x, y)];
        return {p[0], p[1], p[2], p[3]};
    }
    void SetPixel(int x, int y, Rgba8 c) {
        if (!Contains(x, y)) return;
        uint8_t* p = &rgba[Offset(x, y)];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    void Fill(Rgba8 c) {
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            rgba[i] = c.r;
            rgba[i + 1] = c.g;
            rgba[i + 2] = c.b;
            rgba[i + 3] = c.a;
        }
    }

private:
    size_t Offset(int x, int y) const { return static_cast<size_t>(y) * Stride() + static_cast<size_t>(x) * 4; }
};

}  // namespace engine
