#pragma once
// Sprite: a part of a shared texture with a pivot and a pixels-per-unit scale — what
// SpriteRenderer and UI images draw.
// Coordinates: `rect` is in texture pixels from the texture's top-left corner, y down (the
// Image's row order). `pivot` is normalised within the rect with y up: (0,0) bottom-left,
// (0.5,0.5) centre, (1,1) top-right.
// Thread: main thread. Ownership: shares its texture; sprites themselves are shared_ptr values.
#include <memory>

#include "engine/assets/Texture2D.h"

namespace engine {

struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct SpritePivot {
    float x = 0.5f, y = 0.5f;
};

class Sprite {
public:
    // A rect with width or height ≤ 0 means the whole texture. The rect is clipped to the
    // texture; a null texture gives a null sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, SpriteRect rect = {},
                                          SpritePivot pivot = {}, float pixelsPerUnit = 100.0f);

    // Size in world units (rect size / pixelsPerUnit).
    float WorldWidth() const { return rect.width / pixelsPerUnit; }
    float WorldHeight() const { return rect.height / pixelsPerUnit; }

    std::shared_ptr<Texture2D> texture;
    SpriteRect rect;
    SpritePivot pivot;
    float pixelsPerUnit = 100.0f;
};

}  // namespace engine
