#include "engine/render/DrawQueue.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr size_t kMostOccluders = 16;

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The whole pixels SDL's renderer writes for a float rect: corner and size truncated.
SDL_Rect Truncated(const SDL_FRect& r, int minSize) {
    auto trunc = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    return {trunc(r.x), trunc(r.y), std::max(trunc(r.w), minSize), std::max(trunc(r.h), minSize)};
}

// What SDL's fill blender does to each pixel (straight alpha, divisions by 255 rounded down):
// colour premultiplied by alpha, plus the old value times 255 - alpha.
void BlendFill(SDL_Surface* surface, const SDL_Rect& r, SDL_Color c) {
    const unsigned a = c.a, inva = 255 - a;
    auto premultiplied = [a](unsigned v) { return v * a / 255; };
    uint32_t red[256], green[256], blue[256], alpha[256];
    for (unsigned d = 0; d < 256; ++d) {
        const unsigned kept = inva * d / 255;
        red[d] = (kept + premultiplied(c.r)) << 16;
        green[d] = (kept + premultiplied(c.g)) << 8;
        blue[d] = kept + premultiplied(c.b);
        alpha[d] = (kept + a) << 24;
    }
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch)) + r.x;
        for (int x = 0; x < r.w; ++x) {
            const uint32_t v = p[x];
            p[x] = alpha[v >> 24] | red[(v >> 16) & 0xFF] | green[(v >> 8) & 0xFF] | blue[v & 0xFF];
        }
    }
}

}  // namespace

void DrawQueue::SetTarget(int width, int height) {
    width_ = width;
    height_ = height;
}

DrawQueue::Command DrawQueue::Begin(Kind kind, SDL_BlendMode blend) {
    Command c{};
    c.kind = kind;
    c.blend = blend;
    c.clipped = clip_.has_value();
    if (clip_) c.clip = *clip_;
    return c;
}

void DrawQueue::Push(Command& c, SDL_Rect bounds, bool covers) {
    bounds = Intersect(bounds, {0, 0, width_, height_});
    if (c.clipped) bounds = Intersect(bounds, c.clip);
    c.bounds = bounds;
    c.covers = covers;
    commands_.push_back(c);
}

void DrawQueue::Clear(SDL_Color color) {
    Command c = Begin(Kind::Clear, SDL_BLENDMODE_NONE);
    c.color = color;
    c.clipped = false;  // a clear ignores the clip
    Push(c, {0, 0, width_, height_}, true);
}

void DrawQueue::Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) {
    Command c = Begin(Kind::Fill, blend);
    c.color = color;
    c.dst = rect;
    Push(c, Truncated(rect, 1), blend == SDL_BLENDMODE_NONE);
}

void DrawQueue::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                     SDL_BlendMode blend) {
    Command c = Begin(Kind::Copy, blend);
    c.texture = texture;
    c.src = src;
    c.dst = dst;
    c.color = mod;
    // A source reaching past the texture is cut by SDL, and the picture with it: it may not
    // cover its whole rect.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const bool inside = src.x >= 0 && src.y >= 0 && src.x + src.w <= tw && src.y + src.h <= th;
    Push(c, Truncated(dst, 0), blend == SDL_BLENDMODE_NONE && inside);
}

void DrawQueue::Triangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                          SDL_BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    Command c = Begin(Kind::Triangles, blend);
    c.texture = texture;
    c.firstVertex = static_cast<uint32_t>(vertices_.size());
    c.vertexCount = static_cast<uint32_t>(vertices.size());
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.indexCount = static_cast<uint32_t>(indices.size() / 3 * 3);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.begin() + c.indexCount);
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // A pixel of room each side: the rasteriser truncates corners to whole pixels.
    auto lo = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e9f, 1e9f))) - 1; };
    auto hi = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e9f, 1e9f))) + 1; };
    Push(c, {lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)}, false);
}

bool DrawQueue::Uses(SDL_Texture* texture) const {
    return std::any_of(commands_.begin(), commands_.end(), [&](const Command& c) { return c.texture == texture; });
}

// Back to front: a command is hidden when its pixels lie inside what a later one overwrites.
void DrawQueue::MarkHidden() {
    hidden_.assign(commands_.size(), 0);
    if (!skipHidden_) return;
    occluders_.clear();
    for (size_t i = commands_.size(); i-- > 0;) {
        const Command& c = commands_[i];
        if (c.bounds.w <= 0 || c.bounds.h <= 0) {
            hidden_[i] = 1;
            continue;
        }
        if (std::any_of(occluders_.begin(), occluders_.end(), [&](const SDL_Rect& o) { return Contains(o, c.bounds); })) {
            hidden_[i] = 1;
            continue;
        }
        if (!c.covers) continue;
        if (occluders_.size() < kMostOccluders) {
            occluders_.push_back(c.bounds);
            continue;
        }
        // Keep the largest ones.
        auto smallest = std::min_element(occluders_.begin(), occluders_.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
            return static_cast<int64_t>(a.w) * a.h < static_cast<int64_t>(b.w) * b.h;
        });
        if (static_cast<int64_t>(smallest->w) * smallest->h < static_cast<int64_t>(c.bounds.w) * c.bounds.h)
            *smallest = c.bounds;
    }
}

int DrawQueue::Flush(SDL_Renderer* renderer, SDL_Surface* surface) {
    const bool direct = surface && skipHidden_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                        !SDL_MUSTLOCK(surface) && surface->w >= width_ && surface->h >= height_;
    if (commands_.empty()) return 0;
    MarkHidden();
    int skipped = 0;
    bool clipSet = false;
    SDL_Rect clip{};
    bool first = true;
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (hidden_[i]) {
            ++skipped;
            continue;
        }
        const Command& c = commands_[i];
        if (first || c.clipped != clipSet || (c.clipped && (c.clip.x != clip.x || c.clip.y != clip.y ||
                                                            c.clip.w != clip.w || c.clip.h != clip.h))) {
            SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
            clipSet = c.clipped;
            clip = c.clip;
            first = false;
        }
        switch (c.kind) {
            case Kind::Clear:
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(renderer);
                break;
            case Kind::Fill:
                if (direct && c.blend == SDL_BLENDMODE_BLEND) {
                    SDL_RenderFlush(renderer);  // what SDL holds lands first
                    BlendFill(surface, c.bounds, c.color);
                    break;
                }
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer, &c.dst);
                break;
            case Kind::Copy:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
                break;
            case Kind::Triangles:
                if (c.texture) {
                    SDL_SetTextureBlendMode(c.texture, c.blend);
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer, c.blend);
                }
                SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                                   indices_.data() + c.firstIndex, static_cast<int>(c.indexCount));
                break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    Drop();
    return skipped;
}

void DrawQueue::Drop() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
