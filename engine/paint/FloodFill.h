#pragma once
// FloodFill: the paint bucket. Fills the region of a canvas that holds the tapped pixel: the
// pixels reachable from it through their four side neighbours (never corner to corner, so a
// diagonal line one pixel thin still closes a shape) whose colour is within `tolerance` of the
// tapped one on every channel, stopping at the walls of a PaintMask. The wall pixels next to the
// filled region take the colour too: they lie under the line art, and an anti-aliased line's
// translucent edge then shows the new colour instead of a rim of the old one.
// A tap on a wall, outside the canvas, or with the colour the region already has does nothing.
// Thread: any; one canvas is not filled from two threads at once.
// Limits: memory of one byte per canvas pixel while a fill runs, plus a stack of spans.
#include <cstddef>
#include <cstdint>

#include "engine/assets/Image.h"
#include "engine/paint/PaintMask.h"
#include "engine/paint/CanvasRect.h"

namespace engine {

struct FillResult {
    std::size_t filled = 0;  // pixels of the region (the coloured wall pixels not counted)
    CanvasRect changed;       // every pixel that changed colour lies inside
};

class FloodFill {
public:
    static constexpr int kDefaultTolerance = 24;

    // `walls` may be null or empty (no walls); one of another size than the canvas is refused
    // with a log line, as filling without the page's lines would colour the whole page.
    static FillResult Fill(Image& canvas, const PaintMask* walls, int x, int y, Rgba8 color,
                           int tolerance = kDefaultTolerance);
};

}  // namespace engine
