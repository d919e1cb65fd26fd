#pragma once
// AlphaTiles: which 16 x 16 tiles of a picture are wholly transparent, wholly opaque or mixed.
// A frame or a shadow around a card is mostly empty; drawn at its own size, its empty tiles
// need no blending at all (a transparent texel leaves the screen as it was), so the device
// draws it as the few rectangles that hold something. Pixels come out the same as one blended
// copy.
// Thread: any (values). Ownership: the device keeps one per uploaded picture with transparency.
#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"

namespace engine {

struct AlphaTiles {
    enum Kind : uint8_t { Empty = 0, Opaque = 1, Mixed = 2 };
    static constexpr int kTile = 16;

    int columns = 0, rows = 0;
    std::vector<uint8_t> kinds;  // row by row
    bool anyEmpty = false;

    static AlphaTiles Of(const Image& picture);
    Kind At(int column, int row) const { return static_cast<Kind>(kinds[static_cast<size_t>(row * columns + column)]); }

    struct Part {
        int x, y, width, height;  // texture pixels, top-left origin
    };
    // The non-empty parts of the source rect (x, y, w, h), merged into few rectangles; false
    // when they would take more than `most` (then one blended copy is cheaper).
    bool Parts(int x, int y, int w, int h, int most, std::vector<Part>& out) const;
};

}  // namespace engine
