#pragma once
// PixelReadback: copies drawn pixels back into a Texture2D — the screen as last drawn, or what a
// camera drew into a RenderTexture — for saving, sharing as JPEG (Texture2D::EncodeToJPG) or
// painting on.
// Coordinates: the source rect is in the source's pixels from the BOTTOM-LEFT (as the renderer
// and Input count); destX/destY place its bottom-left corner in the texture, also counted from
// the texture's bottom row. Parts outside the source or the texture are left out (the rest is
// still copied). An RGB24 texture gets alpha 255 everywhere it is written. The texture is applied
// (its version bumped) when anything was copied.
// Frames: headless runs draw every frame they step, so what is read is the last stepped frame.
// Thread: main thread. Errors: no graphics device, nothing drawn into the render texture yet, or
// the device failing to read; the texture is then unchanged.
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/core/Result.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class RenderTexture;

class PixelReadback {
public:
    // `from` null: the screen.
    static Result<void> ReadPixels(Texture2D& into, PixelRect source, int destX, int destY,
                                   RenderTexture* from = nullptr);
    // The whole source as a new texture of `format` (RGB24 by default).
    static Result<std::shared_ptr<Texture2D>> Capture(RenderTexture* from = nullptr,
                                                      TextureFormat format = TextureFormat::RGB24);
};

}  // namespace engine
