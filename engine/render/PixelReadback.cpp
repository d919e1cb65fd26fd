#include "engine/render/PixelReadback.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

Result<Image> ReadSource(RenderTexture* from) {
    if (from) return from->ReadPixels();
    // Through Graphics, so the screen is read the way every other reader reads it.
    return Graphics::ReadScreenPixels();
}

}  // namespace

Result<void> PixelReadback::ReadPixels(Texture2D& into, PixelRect source, int destX, int destY, RenderTexture* from) {
    auto pixels = ReadSource(from);
    if (!pixels) return Error{pixels.error()};
    const Image& src = *pixels;
    Image& dst = into.EditPixels();
    // Clip the rect to the source, then to the texture, moving the destination along.
    int sx0 = std::max(source.x, 0), sy0 = std::max(source.y, 0);
    int sx1 = std::min(source.x + source.width, src.width), sy1 = std::min(source.y + source.height, src.height);
    int dx0 = destX + (sx0 - source.x), dy0 = destY + (sy0 - source.y);
    if (dx0 < 0) {
        sx0 -= dx0;
        dx0 = 0;
    }
    if (dy0 < 0) {
        sy0 -= dy0;
        dy0 = 0;
    }
    sx1 = std::min(sx1, sx0 + (dst.width - dx0));
    sy1 = std::min(sy1, sy0 + (dst.height - dy0));
    if (sx1 <= sx0 || sy1 <= sy0 || !dst.Valid()) return Ok();
    const bool opaque = into.format == TextureFormat::RGB24;
    const size_t rowBytes = static_cast<size_t>(sx1 - sx0) * 4;
    for (int y = sy0; y < sy1; ++y) {
        // Both pictures keep their top row first; y counts from the bottom.
        const uint8_t* s = &src.rgba[static_cast<size_t>(src.height - 1 - y) * src.Stride() + static_cast<size_t>(sx0) * 4];
        const int ty = dy0 + (y - sy0);
        uint8_t* d = &dst.rgba[static_cast<size_t>(dst.height - 1 - ty) * dst.Stride() + static_cast<size_t>(dx0) * 4];
        std::memcpy(d, s, rowBytes);
        if (opaque)
            for (size_t i = 3; i < rowBytes; i += 4) d[i] = 255;
    }
    into.Apply();
    return Ok();
}

Result<std::shared_ptr<Texture2D>> PixelReadback::Capture(RenderTexture* from, TextureFormat format) {
    auto pixels = ReadSource(from);
    if (!pixels) return Error{pixels.error()};
    if (format == TextureFormat::RGB24)
        for (size_t i = 3; i < pixels->rgba.size(); i += 4) pixels->rgba[i] = 255;
    auto tex = Texture2D::Create(std::move(*pixels));
    tex->format = format;
    return tex;
}

}  // namespace engine
