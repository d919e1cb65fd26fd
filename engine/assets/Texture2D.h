#pragma once
// Texture2D: a picture with a CPU copy (an Image) and, once the renderer has drawn it, a GPU copy.
// Pixel edits (SetPixel, SetPixels, EditPixels) change the CPU copy only; Apply() bumps `version`,
// and the renderer re-uploads whenever gpu.uploadedVersion differs from it.
// Thread: main thread. (Decoding may happen elsewhere: build the Image on a worker, then make
// the texture on the main thread.)
// Ownership: shared as std::shared_ptr<Texture2D>; the renderer owns what sits in `gpu` and puts
// its release function there, which the destructor calls, so dropping the last reference frees
// both copies. Textures are not copyable.
// Naming: read-only properties are lower-case accessors (width(), version()), like Result's.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Result.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };

// RGBA32: the usual picture with alpha. RGB24: an opaque picture (read-back frames, photos to
// encode): SetPixel and the renderer's ReadPixels keep its alpha at 255. Both are stored as RGBA8.
enum class TextureFormat { RGBA32, RGB24 };

class Texture2D {
public:
    // Filled by the renderer: its texture handle, the version it uploaded, how to free it.
    struct GpuSlot {
        void* handle = nullptr;
        uint64_t uploadedVersion = 0;
        std::function<void(void*)> release;
    };

    static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = {});
    static std::shared_ptr<Texture2D> Create(Image pixels, std::string name = {});

    Texture2D(int width, int height, std::string name = {});
    explicit Texture2D(Image pixels, std::string name = {});
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    // Starts at 1, so a fresh texture never matches a slot that has uploaded nothing (0).
    uint64_t version() const { return version_; }
    bool NeedsUpload() const { return gpu.uploadedVersion != version_; }

    const Image& GetPixels() const { return pixels_; }
    // Direct access for bulk edits (painting, flood fill); call Apply() afterwards.
    Image& EditPixels() { return pixels_; }
    // Replaces the picture (its size may change); refused when the buffer does not match its size.
    Result<void> SetPixels(Image pixels);
    Rgba8 GetPixel(int x, int y) const { return pixels_.GetPixel(x, y); }
    void SetPixel(int x, int y, Rgba8 color) {
        if (format == TextureFormat::RGB24) color.a = 255;
        pixels_.SetPixel(x, y, color);
    }
    // Marks the CPU copy as changed so that the renderer uploads it again.
    void Apply() { ++version_; }

    // Decodes PNG or JPEG into this texture (size follows the picture) and applies it.
    // On failure the texture is left unchanged.
    Result<void> LoadImage(std::span<const uint8_t> bytes);
    Result<std::vector<uint8_t>> EncodeToPNG() const;
    Result<std::vector<uint8_t>> EncodeToJPG(int quality = 75) const;

    // Frees the GPU copy now (the renderer calls this when its device goes away).
    void ReleaseGpu();

    std::string name;
    TextureFormat format = TextureFormat::RGBA32;
    FilterMode filterMode = FilterMode::Bilinear;
    GpuSlot gpu;

private:
    Image pixels_;
    uint64_t version_ = 1;
};

}  // namespace engine
