#pragma once
// BrushTip: the mark one dab of a brush leaves — a size × size coverage (0-255) and how far apart
// the dabs of a stroke go. Round tips are the paint brush (soft edge), the pen (hard edge) and the
// eraser (painted in the paper's colour); the crayon is a round tip whose marks break up on the
// paper's grain; a stamp carries a picture of its own (a sticker) instead of a colour.
// Thread: a value type.
#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"

namespace engine {

enum class BrushGrain { Smooth, Crayon };

struct BrushTip {
    int size = 0;                     // pixels across
    std::vector<std::uint8_t> alpha;  // size * size, row-major
    BrushGrain grain = BrushGrain::Smooth;
    Image picture;                    // a stamp's own colours, size × size; empty for tinted tips
    float spacing = 0.2f;             // distance between dabs, in tip sizes

    bool Empty() const { return size <= 0 || alpha.size() != static_cast<std::size_t>(size) * size; }
    bool IsStamp() const { return picture.Valid(); }

    // A disc `diameter` pixels across; `hardness` 1 is a crisp edge, 0 fades from the centre.
    static BrushTip Round(int diameter, float hardness, float spacing = 0.2f);
    // A round tip whose marks show the paper's grain (fixed to the canvas, so going over a spot
    // again fills the grain in slowly instead of smearing it).
    static BrushTip Crayon(int diameter);
    // The picture scaled to fit `size` × `size` (aspect kept, centred); one dab per tip size.
    static BrushTip Stamp(const Image& picture, int size);
};

}  // namespace engine
