#pragma once
// SpriteOutline: the opaque outline of a sprite as closed paths in the sprite's local units
// (the pivot at the origin, y up, rect size / pixelsPerUnit across) — the shape of a colouring
// part or a sticker for its collider.
// A pixel counts as opaque when its alpha is at least `alphaThreshold`. The boundary between
// opaque and clear pixels is traced along pixel edges (pixels touching only at a corner are
// separate), then simplified so that no traced corner lies further than `tolerancePixels` from
// the result. Outlines run counter-clockwise, holes clockwise; bits smaller than
// `minAreaPixels` are dropped.
// Thread: any (reads the texture's CPU copy; do not edit it meanwhile). Cost: one pass over the
// sprite's pixels plus the length of the outlines.
#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/Sprite.h"
#include "engine/physics/PolygonDecomposition.h"

namespace engine {

struct SpriteOutlineOptions {
    uint8_t alphaThreshold = 128;
    float tolerancePixels = 1.0f;
    float minAreaPixels = 4.0f;
    bool flipX = false;  // mirror about the pivot, as SpriteRenderer's flips do
    bool flipY = false;
};

struct SpriteOutline {
    // Paths in sprite units; empty for a null sprite, a sprite without pixels or a clear one.
    static std::vector<Path2D> Trace(const Sprite& sprite, const SpriteOutlineOptions& options = {});
    // Paths in pixels of `image` (x right, y UP from the bottom of the region), for the region
    // [x0, x0 + w) x [y0, y0 + h) given in the image's own rows (top first).
    static std::vector<Path2D> TracePixels(const Image& image, int x0, int y0, int w, int h,
                                           const SpriteOutlineOptions& options = {});
};

}  // namespace engine
