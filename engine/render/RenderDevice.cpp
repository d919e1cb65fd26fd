#include "engine/render/RenderDevice.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/core/Log.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareTriangles.h"
#include "engine/storage/FileSystem.h"

namespace engine {
namespace {

// The software blitters have their fastest paths for this layout, and every GPU backend takes it.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
    }
    // A value outside the cases above is drawn as ordinary alpha.
    return SDL_BLENDMODE_BLEND;
}

SDL_Color ToSdl(Color32 c) { return {c.r, c.g, c.b, c.a}; }

// The tolerance lets corners that carry small rounding errors from a transform still count as
// aligned.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// A whole number within a hundredth: source rects of SDL_RenderCopy are integers.
bool Whole(float v, int& out) {
    // 63.996 is accepted as 64, while 63.9 is refused and leaves out untouched.
    float r = std::round(v);
    if (std::fabs(v - r) > 0.01f) return false;
    out = static_cast<int>(r);
    return true;
}

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// Whether the picture runs against the screen's axes in the first real triangle: swapped axes
// (a quarter turn) or a mirrored one.
bool TurnedOrMirrored(const std::vector<SDL_Vertex>& v, std::span<const int> idx) {
    // Later triangles are not looked at once one with a real area is found; if there is none the
    // answer is false.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const SDL_Vertex &a = v[static_cast<size_t>(idx[i])], &b = v[static_cast<size_t>(idx[i + 1])],
                         &c = v[static_cast<size_t>(idx[i + 2])];
        float x1 = b.position.x - a.position.x, y1 = b.position.y - a.position.y;
        float x2 = c.position.x - a.position.x, y2 = c.position.y - a.position.y;
        float det = x1 * y2 - x2 * y1;
        // A triangle without area has no usable gradient, and dividing by det would blow up.
        if (std::fabs(det) < 1e-6f) continue;
        float u1 = b.tex_coord.x - a.tex_coord.x, u2 = c.tex_coord.x - a.tex_coord.x;
        float w1 = b.tex_coord.y - a.tex_coord.y, w2 = c.tex_coord.y - a.tex_coord.y;
        // d(uv)/d(xy) by Cramer's rule.
        float dudx = (u1 * y2 - u2 * y1) / det, dudy = (x1 * u2 - x2 * u1) / det;
        float dvdx = (w1 * y2 - w2 * y1) / det, dvdy = (x1 * w2 - x2 * w1) / det;
        // Upright, u grows with x and v with y. A 100 pixel square then has dudx = dvdy = 0.01 and
        // zero cross terms, so the result is false. After a quarter turn the cross terms hold the
        // 0.01 and win; mirrored, dudx or dvdy is negative.
        return std::fabs(dudy) + std::fabs(dvdx) > std::fabs(dudx) + std::fabs(dvdy) || dudx < 0 || dvdy < 0;
    }
    return false;
}

// One row of RGBA bytes to ARGB8888 words; false when a pixel is not fully opaque.
bool ConvertRow(const uint8_t* src, uint32_t* dst, int count) {
    int i = 0;
    // Collects the AND of the alphas seen, so its top byte stays 0xFF only if each was 255; a
    // single 0x80 clears bits for good.
    uint32_t alphaAll = 0xFF000000u;
#if defined(__SSE2__)
    if constexpr (std::endian::native == std::endian::little) {
        // Four pixels at a time: RGBA bytes read as little-endian words are ABGR, and swapping
        // R and B gives ARGB.
        const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
        const __m128i low = _mm_set1_epi32(0xFF);
        __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; i + 4 <= count; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
            alpha = _mm_and_si128(alpha, v);
            const __m128i r = _mm_and_si128(v, low);
            const __m128i b = _mm_and_si128(_mm_srli_epi32(v, 16), low);
            // Bytes 11 22 33 FF load as 0xFF332211. The mask keeps 0xFF002200, red 0x11 moves up
            // 16 bits, blue 0x33 comes down, and the result is 0xFF112233.
            const __m128i out = _mm_or_si128(_mm_and_si128(v, keep), _mm_or_si128(_mm_slli_epi32(r, 16), b));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
        }
        alignas(16) uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), alpha);
        // Folds the four lanes into one word, so the scalar loop can go on from the same running
        // value.
        alphaAll = lanes[0] & lanes[1] & lanes[2] & lanes[3];
    }
#endif
    // Does the pixels left over from the groups of four, or the whole row without SSE2: of 10
    // pixels the loop above takes 8 and this one 2.
    for (; i < count; ++i) {
        const uint8_t* p = src + i * 4;
        alphaAll &= uint32_t{p[3]} << 24;
        dst[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
    }
    return (alphaAll & 0xFF000000u) == 0xFF000000u;
}

// RGBA bytes to ARGB8888 words into rows `pitch` words apart. Fully transparent pixels take the
// colour of an opaque neighbour: filtering blends neighbouring texels, and their usual black
// would draw dark fringes around every soft or scaled edge (straight alpha; the software
// renderer has no premultiplied mode). Most pictures (every video frame) are opaque and need
// only the straight pass.
void ToDevicePixels(const Image& img, uint32_t* out, size_t pitch, bool& opaque) {
    const int w = img.width, h = img.height;
    const uint8_t* px = img.rgba.data();
    opaque = true;
    // The &= does not short-circuit, which matters: rows after the first translucent one must
    // still be converted.
    for (int y = 0; y < h; ++y)
        opaque &= ConvertRow(px + static_cast<size_t>(y) * static_cast<size_t>(w) * 4, out + static_cast<size_t>(y) * pitch, w);
    if (opaque) return;
    auto at = [&](int x, int y) {
        return px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Alpha is read from the source image, not from out, so a borrowed colour spreads one
            // pixel and no further.
            if (at(x, y)[3] != 0) continue;
            // Left, right, above, below: the first neighbour inside the image with any alpha above
            // zero supplies the colour.
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k)
                if (nx[k] >= 0 && nx[k] < w && ny[k] >= 0 && ny[k] < h && at(nx[k], ny[k])[3] > 0) {
                    const uint8_t* c = at(nx[k], ny[k]);
                    // The word is built without alpha bits, so the pixel stays invisible and only
                    // its colour changes.
                    out[static_cast<size_t>(y) * pitch + static_cast<size_t>(x)] =
                        (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | uint32_t{c[2]};
                    break;
                }
        }
}

}  // namespace

// Rounds the edges outwards rather than position and size: x 1.2 with width 2.5 ends at 3.7, so
// the result runs from 1 to 4 with width 3. A negative size ends up as 0 at the least.
PixelRect PixelRect::Enclosing(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- creation ------------------------------------------------------------------------------

Result<std::unique_ptr<RenderDevice>> RenderDevice::CreateOffscreen(int width, int height) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    if (auto r = d->CreateSurfaceRenderer(width, height); !r) return Error{r.error()};
    return d;
}

Result<void> RenderDevice::CreateSurfaceRenderer(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return Error{"RenderDevice: bad offscreen size " + std::to_string(width) + "x" + std::to_string(height)};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (!surface) return Error{SdlError("RenderDevice: offscreen surface")};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return Error{SdlError("RenderDevice: software renderer")};
    }
    ReleaseAll();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    renderer_ = renderer;
    width_ = targetWidth_ = width;
    height_ = targetHeight_ = height;
    target_ = nullptr;
    clip_.reset();
    queue_->SetTarget(width, height);
    queue_->SetClip(std::nullopt);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return Ok();
}

Result<std::unique_ptr<RenderDevice>> RenderDevice::CreateWindowed(const std::string& title, int width, int height,
                                                                   bool vsync) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) return Error{SdlError("RenderDevice: window")};
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, flags);
    if (!d->renderer_) {
        Debug::LogWarning(SdlError("RenderDevice: no accelerated renderer, drawing in software"));
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!d->renderer_) {
        SDL_DestroyWindow(d->window_);
        d->window_ = nullptr;
        return Error{SdlError("RenderDevice: renderer")};
    }
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    // A GPU pays little for overdraw and places fractional edges by pixel centres, not by the
    // software renderer's truncation the queue reckons with.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(d->renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
        d->SetSkipUnseenWork(false);
    d->SyncOutputSize();
    return d;
}

RenderDevice::RenderDevice() : queue_(std::make_unique<DrawQueue>()) {}

// Clearing alive_ first turns any release callback still held elsewhere into a no-op. Then
// textures, renderer, surface and window go, users before what they depend on.
RenderDevice::~RenderDevice() {
    *alive_ = false;
    ReleaseAll();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

bool RenderDevice::SyncOutputSize() {
    if (!window_) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    bool changed = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    if (!target_) {
        if (changed) Flush();
        targetWidth_ = w;
        targetHeight_ = h;
        queue_->SetTarget(w, h);
    }
    return changed;
}

Result<void> RenderDevice::ResizeOffscreen(int width, int height) {
    if (window_) return Error{"RenderDevice: a window follows its own size"};
    // An unchanged size costs nothing and keeps the picture; a new size drops the uploaded
    // textures, which are made again when next drawn.
    if (width == width_ && height == height_) return Ok();
    return CreateSurfaceRenderer(width, height);
}

// ---- textures ------------------------------------------------------------------------------

void RenderDevice::Track(Texture2D::GpuSlot& slot, SDL_Texture* texture) {
    slot.handle = texture;
    textures_[texture] = Tracked{&slot, false};
    std::weak_ptr<bool> alive = alive_;
    RenderDevice* self = this;
    slot.release = [alive, self](void* handle) {
        auto a = alive.lock();
        if (!a || !*a) return;  // the device went first and took its textures with it
        auto* tex = static_cast<SDL_Texture*>(handle);
        if (self->queue_->Uses(tex)) self->Flush();
        self->textures_.erase(tex);
        SDL_DestroyTexture(tex);
    };
}

void RenderDevice::ReleaseAll() {
    queue_->Drop();
    auto all = textures_;
    textures_.clear();
    for (auto& [tex, tracked] : all) {
        SDL_DestroyTexture(tex);
        tracked.slot->handle = nullptr;
        tracked.slot->uploadedVersion = 0;
        tracked.slot->release = nullptr;
    }
}

SDL_Texture* RenderDevice::Upload(Texture2D& texture) {
    auto& slot = texture.gpu;
    auto* tex = static_cast<SDL_Texture*>(slot.handle);
    if (tex && !textures_.count(tex)) {
        // Made by another device: let that one free it and make our own.
        texture.ReleaseGpu();
        tex = nullptr;
    }
    if (tex && !texture.NeedsUpload()) return tex;
    // What was queued with the old pictures is drawn with them.
    if (tex && queue_->Uses(tex)) Flush();
    const Image& img = texture.GetPixels();
    if (!img.Valid()) return nullptr;
    bool streaming = false;
    if (tex) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        streaming = textures_[tex].streaming;
        if (w != img.width || h != img.height || !streaming) {
            // A picture uploaded again changes (a video, a painting): it gets a texture it can
            // be written into directly.
            streaming = w == img.width && h == img.height;
            texture.ReleaseGpu();
            tex = nullptr;
        }
    }
    if (!tex) {
        const int access = streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
        tex = SDL_CreateTexture(renderer_, kPixelFormat, access, img.width, img.height);
        if (!tex) {
            Debug::LogError(SdlError("RenderDevice: texture"));
            return nullptr;
        }
        Track(slot, tex);
        textures_[tex].streaming = streaming;
    }
    bool opaque = false;
    void* locked = nullptr;
    int pitch = 0;
    if (streaming && SDL_LockTexture(tex, nullptr, &locked, &pitch) == 0 && pitch % 4 == 0) {
        ToDevicePixels(img, static_cast<uint32_t*>(locked), static_cast<size_t>(pitch / 4), opaque);
        SDL_UnlockTexture(tex);
    } else {
        if (locked) SDL_UnlockTexture(tex);
        uploadPixels_.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
        ToDevicePixels(img, uploadPixels_.data(), static_cast<size_t>(img.width), opaque);
        SDL_UpdateTexture(tex, nullptr, uploadPixels_.data(), img.width * 4);
    }
    textures_[tex].opaque = opaque;
    textures_[tex].tiles = opaque || streaming ? AlphaTiles{} : AlphaTiles::Of(img);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    slot.uploadedVersion = texture.version();
    stats_.uploads++;
    return tex;
}

SDL_Texture* RenderDevice::TargetTexture(RenderTexture& rt) {
    auto& slot = rt.gpu;
    auto* tex = static_cast<SDL_Texture*>(slot.handle);
    // A render texture has no pixel version, so the slot's version field holds its size instead:
    // 640x360 is stored as 640 << 32 | 360. A change in either dimension then forces a new
    // texture.
    const uint64_t sizeKey = (static_cast<uint64_t>(rt.width()) << 32) | static_cast<uint64_t>(rt.height());
    if (tex && (!textures_.count(tex) || slot.uploadedVersion != sizeKey)) {
        rt.ReleaseGpu();
        tex = nullptr;
    }
    if (tex) return tex;
    tex = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, rt.width(), rt.height());
    if (!tex) {
        Debug::LogError(SdlError("RenderDevice: render texture"));
        return nullptr;
    }
    Track(slot, tex);
    slot.uploadedVersion = sizeKey;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, rt.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return tex;
}

// ---- state ---------------------------------------------------------------------------------

Result<void> RenderDevice::SetRenderTarget(RenderTexture* target) {
    Flush();
    SDL_Texture* tex = target ? TargetTexture(*target) : nullptr;
    if (target && !tex) return Error{"RenderDevice: cannot draw into the render texture"};
    if (SDL_SetRenderTarget(renderer_, tex) != 0) return Error{SdlError("RenderDevice: render target")};
    target_ = target;
    targetWidth_ = target ? target->width() : width_;
    targetHeight_ = target ? target->height() : height_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    queue_->SetTarget(targetWidth_, targetHeight_);
    queue_->SetClip(std::nullopt);
    return Ok();
}

void RenderDevice::Clear(Color color) {
    Color32 c = color.ToColor32();
    queue_->Clear(ToSdl(c));
    stats_.drawCalls++;
}

void RenderDevice::SetClipRect(std::optional<PixelRect> clip) {
    if (clip == clip_) return;
    clip_ = clip;
    if (!clip) {
        queue_->SetClip(std::nullopt);
        return;
    }
    // An empty clip would mean "no clipping" to SDL; keep one pixel outside the target instead.
    SDL_Rect r{clip->x, targetHeight_ - (clip->y + clip->height), std::max(clip->width, 0), std::max(clip->height, 0)};
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    queue_->SetClip(r);
}

// Tests the bounding box of the points, so a turned shape whose box overlaps the view is kept even
// if the shape itself misses it. Needs at least one point, since p[0] is read straight away.
bool RenderDevice::Culled(const Vector2* p, int count) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(targetWidth_), cy1 = static_cast<float>(targetHeight_);
    if (clip_) {
        cx0 = std::max(cx0, static_cast<float>(clip_->x));
        cy0 = std::max(cy0, static_cast<float>(clip_->y));
        cx1 = std::min(cx1, static_cast<float>(clip_->x + clip_->width));
        cy1 = std::min(cy1, static_cast<float>(clip_->y + clip_->height));
    }
    // Touching an edge counts as outside: a quad from x -10 to 0 covers no pixel. Shapes without
    // width or height are dropped too.
    if (x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1 || x1 - x0 <= 0 || y1 - y0 <= 0) {
        stats_.culled++;
        return true;
    }
    return false;
}

// ---- drawing -------------------------------------------------------------------------------

void RenderDevice::FillRect(const Rect& rect, Color color, BlendMode blend) {
    // Corners run bottom-left, top-left, top-right, bottom-right; the texture coordinates in
    // DrawTextureQuad rely on this same order.
    Vector2 corners[4] = {{rect.x, rect.y}, {rect.x, rect.yMax()}, {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.y}};
    FillQuad(corners, color, blend);
}

void RenderDevice::FillQuad(const Vector2 c[4], Color color, BlendMode blend) {
    if (Culled(c, 4)) return;
    Color32 c32 = color.ToColor32();
    if (blend == BlendMode::Alpha && c32.a == 0) return;
    if (blend == BlendMode::Alpha && c32.a == 255) blend = BlendMode::Opaque;  // same result, no blending
    stats_.drawCalls++;
    bool axisAligned = Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[1].y, c[2].y) && Near(c[0].y, c[3].y);
    if (axisAligned) {
        float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
        float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
        SDL_FRect r{x0, FlipY(y1), x1 - x0, y1 - y0};
        queue_->Fill(r, ToSdl(c32), ToSdl(blend));
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{c[i].x, FlipY(c[i].y)}, ToSdl(c32), {0, 0}};
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    queue_->Triangles(nullptr, v, kIdx, ToSdl(blend));
}

void RenderDevice::DrawQuad(Texture2D& texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                            BlendMode blend) {
    // Culling comes before Upload, so a changed texture that is out of view costs no upload.
    if (Culled(corners, 4)) return;
    SDL_Texture* tex = Upload(texture);
    if (!tex) return;
    DrawTextureQuad(tex, texture.width(), texture.height(), IsOpaque(tex), corners, uv, tint, blend);
}

void RenderDevice::DrawQuad(RenderTexture& texture, const Vector2 corners[4], const UvRect& uv, Color tint,
                            BlendMode blend) {
    if (&texture == target_) return;  // a target cannot show itself
    if (Culled(corners, 4)) return;
    auto* tex = static_cast<SDL_Texture*>(texture.gpu.handle);
    if (!tex || !textures_.count(tex)) return;  // nothing drawn into it yet
    // Passed as not opaque because the alpha of what was drawn into a render texture is not
    // tracked.
    DrawTextureQuad(tex, texture.width(), texture.height(), false, corners, uv, tint, blend);
}

// An unknown texture counts as translucent, which costs blending but cannot give a wrong picture.
bool RenderDevice::IsOpaque(SDL_Texture* tex) const {
    auto it = textures_.find(tex);
    return it != textures_.end() && it->second.opaque;
}

void RenderDevice::DrawTextureQuad(SDL_Texture* tex, int texW, int texH, bool opaque, const Vector2 c[4],
                                   const UvRect& uv, Color tint, BlendMode blend) {
    Color32 t = tint.ToColor32();
    if (t.a == 0 && blend == BlendMode::Alpha) return;
    stats_.drawCalls++;
    if (blend == BlendMode::Alpha && opaque && t.a == 255) blend = BlendMode::Opaque;
    // Upright, unmirrored quads whose source is whole pixels take the blitter's fast path.
    bool upright = Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[1].y, c[2].y) && Near(c[0].y, c[3].y) &&
                   c[2].x > c[0].x && c[1].y > c[0].y && uv.u1 > uv.u0 && uv.v1 > uv.v0;
    int sx = 0, sy = 0, sx1 = 0, sy1 = 0;
    if (upright && Whole(uv.u0 * static_cast<float>(texW), sx) && Whole(uv.v0 * static_cast<float>(texH), sy) &&
        Whole(uv.u1 * static_cast<float>(texW), sx1) && Whole(uv.v1 * static_cast<float>(texH), sy1)) {
        SDL_Rect src{sx, sy, sx1 - sx, sy1 - sy};
        SDL_FRect dst{c[0].x, FlipY(c[1].y), c[2].x - c[0].x, c[1].y - c[0].y};
        // Drawn at its own size (within rounding): land on whole pixels and copy, not rescale.
        if (std::fabs(dst.w - static_cast<float>(src.w)) < 0.01f &&
            std::fabs(dst.h - static_cast<float>(src.h)) < 0.01f) {
            float bottom = std::round(c[0].y);
            dst = {std::round(c[0].x), FlipY(bottom + static_cast<float>(src.h)), static_cast<float>(src.w),
                   static_cast<float>(src.h)};
            const int s4[4] = {src.x, src.y, src.w, src.h};
            const float d2[2] = {dst.x, dst.y};
            if (skipUnseen_ && blend == BlendMode::Alpha && CopyInParts(tex, s4, d2, t)) return;
        }
        queue_->Copy(tex, src, dst, ToSdl(t), ToSdl(blend));
        return;
    }
    const SDL_Color col = ToSdl(t);
    SDL_Vertex v[4] = {
        {{c[0].x, FlipY(c[0].y)}, col, {uv.u0, uv.v1}},
        {{c[1].x, FlipY(c[1].y)}, col, {uv.u0, uv.v0}},
        {{c[2].x, FlipY(c[2].y)}, col, {uv.u1, uv.v0}},
        {{c[3].x, FlipY(c[3].y)}, col, {uv.u1, uv.v1}},
    };
    // SDL's software renderer turns triangle pairs that form an upright rectangle into a blit
    // and gets turned (90 degree) pictures wrong that way; a thousandth of a pixel keeps them
    // triangles.
    v[0].position.x += 1e-3f;
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    DrawTexturedGeometry(tex, texW, texH, v, kIdx, ToSdl(blend));
}

bool RenderDevice::CopyInParts(SDL_Texture* tex, const int src[4], const float dst[2], Color32 tint) {
    auto it = textures_.find(tex);
    if (it == textures_.end() || !it->second.tiles.anyEmpty) return false;
    // More parts than this cost more in calls than their empty tiles save.
    constexpr int kMostParts = 16;
    if (!it->second.tiles.Parts(src[0], src[1], src[2], src[3], kMostParts, parts_)) return false;
    for (const AlphaTiles::Part& p : parts_) {
        const SDL_Rect s{p.x, p.y, p.width, p.height};
        const SDL_FRect d{dst[0] + static_cast<float>(p.x - src[0]), dst[1] + static_cast<float>(p.y - src[1]),
                          static_cast<float>(p.width), static_cast<float>(p.height)};
        queue_->Copy(tex, s, d, ToSdl(tint), SDL_BLENDMODE_BLEND);
    }
    return true;
}

void RenderDevice::DrawTexturedGeometry(SDL_Texture* tex, int texW, int texH, std::span<SDL_Vertex> vertices,
                                        std::span<const int> indices, int blendMode) {
    const auto blend = static_cast<SDL_BlendMode>(blendMode);
    ClampTexCoords(vertices);
    const int splits = SoftwareTriangleSplits(vertices, indices, texW, texH);
    if (splits == 0) {
        static bool told = false;
        if (!told) Debug::LogWarning("RenderDevice: a picture thousands of screens across is not drawn");
        told = true;
        return;
    }
    if (splits > 1) {
        SplitTriangles(vertices, indices, splits, targetWidth_, targetHeight_, splitVertices_, splitIndices_);
        queue_->Triangles(tex, splitVertices_, splitIndices_, blend);
        return;
    }
    queue_->Triangles(tex, vertices, indices, blend);
}

void RenderDevice::DrawTriangles(Texture2D* texture, std::span<const RenderVertex> vertices,
                                 std::span<const int> indices, BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    std::vector<Vector2>& pts = geometryPoints_;
    pts.clear();
    for (auto& v : vertices) pts.push_back(v.position);
    if (Culled(pts.data(), static_cast<int>(pts.size()))) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = Upload(*texture);
        if (!tex) return;
        bool solid =
            blend == BlendMode::Alpha && IsOpaque(tex) &&
            std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) { return v.color.a == 255; });
        if (solid) blend = BlendMode::Opaque;
    }
    std::vector<SDL_Vertex>& sv = geometryVertices_;
    sv.clear();
    for (auto& v : vertices) sv.push_back({{v.position.x, FlipY(v.position.y)}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    stats_.drawCalls++;
    if (!tex) {
        queue_->Triangles(nullptr, sv, indices, ToSdl(blend));
        return;
    }
    // See DrawTextureQuad: keep turned or mirrored pictures from being taken for upright blits
    // (split triangles never are).
    ClampTexCoords(sv);
    const bool split = SoftwareTriangleSplits(sv, indices, texture->width(), texture->height()) != 1;
    if (!split && TurnedOrMirrored(sv, indices))
        for (auto& v : sv) v.position.x += 1e-3f * static_cast<float>(&v - sv.data() + 1);
    DrawTexturedGeometry(tex, texture->width(), texture->height(), sv, indices, ToSdl(blend));
}

// ---- read-back -----------------------------------------------------------------------------

Result<Image> RenderDevice::ReadPixels() {
    Image img(targetWidth_, targetHeight_);
    if (img.Empty()) return Error{"RenderDevice: nothing to read"};
    // Flushing leaves no clip rect behind, so reading covers the whole target.
    Flush();
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(),
                                  static_cast<int>(img.Stride()));
    if (rc != 0) return Error{SdlError("RenderDevice: read pixels")};
    return img;
}

Result<Image> RenderDevice::ReadPixels(RenderTexture& texture) {
    auto* tex = static_cast<SDL_Texture*>(texture.gpu.handle);
    if (!tex || !textures_.count(tex)) return Error{"RenderDevice: nothing was drawn into the render texture"};
    // The previous target is bound again whether or not the read works. Switching clears the clip,
    // so a caller that needs one must set it again.
    RenderTexture* previous = target_;
    if (auto r = SetRenderTarget(&texture); !r) return Error{r.error()};
    auto img = ReadPixels();
    (void)SetRenderTarget(previous);
    return img;
}

Result<void> RenderDevice::SaveScreenshot(const std::filesystem::path& path) {
    auto img = ReadPixels();
    if (!img) return Error{img.error()};
    // The file is not touched until reading and encoding have both succeeded.
    auto png = EncodePng(*img);
    if (!png) return Error{png.error()};
    return FileSystem::AtomicWrite(path, std::span<const uint8_t>(*png));
}

void RenderDevice::Flush() {
    // Only the offscreen screen is a surface of ours to blend into.
    stats_.hidden += queue_->Flush(renderer_, !window_ && !target_ ? surface_ : nullptr);
}

void RenderDevice::SetSkipUnseenWork(bool skip) {
    Flush();
    skipUnseen_ = skip;
    queue_->SetSkipHidden(skip);
}

void RenderDevice::Present() {
    Flush();
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
}

}  // namespace engine
