#pragma once
// RenderDevice: draws textured and solid quads and triangle lists through SDL's 2D renderer, into
// a window or into an offscreen surface. Both backends share every drawing call; only creation
// and presenting differ. The offscreen backend is SDL's software renderer on a plain surface, so
// it needs no video driver (headless runs, tests).
//
// Coordinates: pixels of the current target with the origin at the BOTTOM-LEFT, y up — the same
// as Input and the UI. The device flips to SDL's top-left rows itself. ReadPixels returns the
// top row first (the Image layout).
// Textures: a Texture2D is uploaded the first time it is drawn and again whenever its version
// differs from the uploaded one. The SDL texture lives in the texture's GpuSlot; it is freed with
// the texture, or when the device goes, whichever comes first.
// Culling: every draw whose bounding box misses the target (or the clip rect) is skipped cheaply.
// Queueing: a target's calls are held (DrawQueue) until its pixels are needed — ReadPixels,
// Present, a change of target — so that what a later opaque draw paints over is never drawn;
// the pixels are those of drawing every call in order. Large textured triangles are cut so the
// software rasteriser draws them whole (SoftwareTriangles).
// Thread: main thread only. Ownership: Graphics owns the device of the running app.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/AlphaTiles.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class DrawQueue;
class RenderTexture;

enum class BlendMode { Alpha, Additive, Multiply, Opaque };

// A whole-pixel rectangle, bottom-left origin.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
    static PixelRect Enclosing(const Rect& r);  // the smallest pixel rect covering r
};

// Texture coordinates of a quad: (u0, v0) at its top-left corner, (u1, v1) at its bottom-right,
// normalised, v down the texture's rows. Swapping u0/u1 mirrors the picture.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct RenderVertex {
    Vector2 position;  // target pixels, bottom-left origin
    Vector2 uv;        // normalised, v down
    Color32 color;
};

struct RenderStats {
    int drawCalls = 0;
    int culled = 0;
    int uploads = 0;
    int hidden = 0;  // left out: wholly painted over by a later opaque draw (counted when drawn)
};

class RenderDevice {
public:
    static Result<std::unique_ptr<RenderDevice>> CreateOffscreen(int width, int height);
    // Needs SDL's video subsystem (Graphics::Init starts it).
    static Result<std::unique_ptr<RenderDevice>> CreateWindowed(const std::string& title, int width, int height,
                                                                bool vsync = true);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool offscreen() const { return window_ == nullptr; }
    // Size of the screen (window drawable or offscreen surface) in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Window: follows the window's drawable size. Returns true when the size changed.
    bool SyncOutputSize();
    Result<void> ResizeOffscreen(int width, int height);
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdl() const { return renderer_; }

    // Drawing goes to `target` (nullptr: the screen) until changed. Clears the clip rect.
    Result<void> SetRenderTarget(RenderTexture* target);
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

    // The whole target, ignoring the clip rect.
    void Clear(Color color);
    void SetClipRect(std::optional<PixelRect> clip);
    std::optional<PixelRect> clipRect() const { return clip_; }

    void FillRect(const Rect& rect, Color color, BlendMode blend = BlendMode::Alpha);
    // Corners in the order bottom-left, top-left, top-right, bottom-right (any rotation/scale).
    void FillQuad(const Vector2 corners[4], Color color, BlendMode blend = BlendMode::Alpha);
    void DrawQuad(Texture2D& texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                  BlendMode blend = BlendMode::Alpha);
    void DrawQuad(RenderTexture& texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                  BlendMode blend = BlendMode::Alpha);
    // Triangles (three indices each); a null texture draws vertex colours only.
    void DrawTriangles(Texture2D* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                       BlendMode blend = BlendMode::Alpha);

    // Pixels of the current target, top row first. Offscreen: what the last frame drew, at any
    // time. Window: only between drawing and Present (use Graphics::CaptureScreenshot).
    Result<Image> ReadPixels();
    Result<Image> ReadPixels(RenderTexture& texture);
    // PNG of ReadPixels(), written to a temporary name and renamed into place.
    Result<void> SaveScreenshot(const std::filesystem::path& path);
    // Draws what is queued now (reading pixels and Present do it themselves).
    void Flush();
    void Present();

    // The SDL texture for `texture`, uploading it first when it changed; null if it is empty.
    SDL_Texture* Upload(Texture2D& texture);

    // Work nobody sees is left out: draws wholly painted over by a later opaque one (a clear
    // under a full-screen picture, a cell's backing under its thumbnail) and the empty parts of
    // pictures drawn at their own size. Off draws every call in full, to compare pictures. On by
    // default in software.
    void SetSkipUnseenWork(bool skip);

    const RenderStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    void NoteCulled(int count = 1) { stats_.culled += count; }

private:
    RenderDevice();
    Result<void> CreateSurfaceRenderer(int width, int height);
    SDL_Texture* TargetTexture(RenderTexture& texture);
    void Track(Texture2D::GpuSlot& slot, SDL_Texture* texture);
    void ReleaseAll();
    bool Culled(const Vector2* points, int count);
    void DrawTextureQuad(SDL_Texture* tex, int texW, int texH, bool opaque, const Vector2 corners[4], const UvRect& uv,
                         Color tint, BlendMode blend);
    // Textured triangles (SDL positions), cut where SDL's software rasteriser would overflow.
    void DrawTexturedGeometry(SDL_Texture* tex, int texW, int texH, std::span<SDL_Vertex> vertices,
                              std::span<const int> indices, int blend);
    // A blended copy at the picture's own size as its non-empty parts; false if not worth it.
    bool CopyInParts(SDL_Texture* tex, const int src[4], const float dst[2], Color32 tint);
    bool IsOpaque(SDL_Texture* tex) const;
    float FlipY(float y) const { return static_cast<float>(targetHeight_) - y; }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only
    int width_ = 0, height_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    RenderTexture* target_ = nullptr;
    std::optional<PixelRect> clip_;
    std::unique_ptr<DrawQueue> queue_;
    RenderStats stats_;
    // Every texture this device made, so they can be let go when it goes. Opaque ones (no
    // transparent texel) are drawn without blending when untinted: far cheaper in software.
    struct Tracked {
        Texture2D::GpuSlot* slot = nullptr;
        bool opaque = false;
        bool streaming = false;  // written in place (pictures that change)
        AlphaTiles tiles;        // pictures with transparency that do not stream
    };
    std::unordered_map<SDL_Texture*, Tracked> textures_;
    std::vector<uint32_t> uploadPixels_;  // reused between uploads of pictures that do not stream
    // Reused by the triangle draws so that drawing allocates nothing in the steady state.
    std::vector<Vector2> geometryPoints_;
    std::vector<SDL_Vertex> geometryVertices_, splitVertices_;
    std::vector<int> splitIndices_;
    std::vector<AlphaTiles::Part> parts_;
    bool skipUnseen_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
