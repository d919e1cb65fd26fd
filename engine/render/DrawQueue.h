#pragma once
// DrawQueue: the device's drawing calls of one target, held until its pixels are needed, so
// that work nobody would see is left out: a clear or a picture wholly painted over by a later
// opaque picture or fill (in the software renderer every pixel costs). What is drawn keeps its
// order, so the pixels come out exactly as if every call had been made.
// Occluders: axis-aligned fills and copies drawn without blending, over exactly the whole
// pixels SDL writes for them (it truncates the rect's corner and size to whole pixels), within
// their clip. Triangles never hide anything (their edge pixels are the rasteriser's).
// Translucent fills (fades, dimming layers, usually the whole screen) are blended straight into
// an offscreen surface when the device names one: the same arithmetic as SDL's fill blender,
// from tables, at a fraction of its cost.
// Flush draws and empties the queue; the device flushes before its pixels are read, before a
// texture that was queued changes or goes, and before the target changes.
// Thread: main thread. Ownership: textures are only named; the device keeps them alive.
#include <SDL_render.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class DrawQueue {
public:
    // The target's size; commands are clipped to it.
    void SetTarget(int width, int height);
    // SDL coordinates (top-left origin); nullopt draws everywhere.
    void SetClip(std::optional<SDL_Rect> clip) { clip_ = clip; }
    // With hiding off every call is drawn (to compare pictures).
    void SetSkipHidden(bool skip) { skipHidden_ = skip; }

    void Clear(SDL_Color color);
    void Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend);
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod, SDL_BlendMode blend);
    // Texture may be null (vertex colours only).
    void Triangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                   SDL_BlendMode blend);

    bool empty() const { return commands_.empty(); }
    bool Uses(SDL_Texture* texture) const;
    // Draws what is queued through `renderer`; returns how many calls were left out as hidden.
    // `surface`: the ARGB8888 surface the renderer draws into, if blending into it directly is
    // allowed (the offscreen screen), else null.
    int Flush(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    // Forgets what is queued (the target is going).
    void Drop();

private:
    enum class Kind : uint8_t { Clear, Fill, Copy, Triangles };
    struct Command {
        Kind kind;
        SDL_BlendMode blend;
        SDL_Color color;
        bool clipped;
        SDL_Rect clip;
        SDL_Rect bounds;  // the pixels it may change, within the target and clip
        bool covers;      // writes every pixel of `bounds` whatever was there
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    Command Begin(Kind kind, SDL_BlendMode blend);
    void Push(Command& c, SDL_Rect bounds, bool covers);
    void MarkHidden();

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<char> hidden_;
    std::vector<SDL_Rect> occluders_;
    std::optional<SDL_Rect> clip_;
    int width_ = 0, height_ = 0;
    bool skipHidden_ = true;
};

}  // namespace engine
