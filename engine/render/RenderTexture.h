#pragma once
// RenderTexture: an offscreen picture that a camera draws into instead of the screen, and that
// UI raw images can show. Its pixels live on the device; ReadPixels/ToTexture2D copy them back.
// Thread: main thread. Ownership: shared as std::shared_ptr; the device that first drew into it
// owns what sits in `gpu` (freed with the render texture or with the device).
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/core/Result.h"

namespace engine {

class RenderTexture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);
    RenderTexture(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {}
    ~RenderTexture() { ReleaseGpu(); }
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // A new size takes effect the next time the device draws into it (its content is lost).
    void SetSize(int width, int height);

    // A copy of its pixels (top row first) through the graphics device; an error when nothing
    // has drawn into it or no device runs.
    Result<Image> ReadPixels();
    std::shared_ptr<Texture2D> ToTexture2D();

    void ReleaseGpu();

    FilterMode filterMode = FilterMode::Bilinear;
    Texture2D::GpuSlot gpu;  // uploadedVersion holds the size it was made with (w << 32 | h)

private:
    int width_;
    int height_;
};

}  // namespace engine
