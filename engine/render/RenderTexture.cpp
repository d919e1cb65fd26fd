#include "engine/render/RenderTexture.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
}

void RenderTexture::SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void RenderTexture::ReleaseGpu() {
    if (gpu.handle && gpu.release) gpu.release(gpu.handle);
    // A cleared handle makes a second call, such as the destructor's, do nothing.
    gpu.handle = nullptr;
    gpu.uploadedVersion = 0;
}

Result<Image> RenderTexture::ReadPixels() {
    RenderDevice* device = Graphics::device();
    if (!device) return Error{"RenderTexture: no graphics device"};
    Graphics::EnsureDrawn();  // headless: cameras draw into their textures only when drawn
    return device->ReadPixels(*this);
}

std::shared_ptr<Texture2D> RenderTexture::ToTexture2D() {
    auto pixels = ReadPixels();
    // A failed read gives null, and its error text is dropped here.
    if (!pixels) return nullptr;
    return Texture2D::Create(std::move(*pixels));
}

}  // namespace engine
