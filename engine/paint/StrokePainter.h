#pragma once
// StrokePainter: paints strokes of a BrushTip onto a canvas. A stroke is a line of dabs along the
// pointer's path, `tip.spacing` tip sizes apart. Within one stroke a pixel takes the highest
// coverage any dab gave it, not their sum, so a slow stroke is as even as a quick one and a
// stroke that crosses itself does not darken; a new stroke over an old one does lay paint over
// it. A stamp tip puts its picture down at each dab instead (spacing one tip size).
// Thread: one painter per canvas, used from one thread.
// Limits: one byte per canvas pixel of coverage while strokes are painted; coordinates outside
// the canvas paint nothing there.
#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/paint/BrushTip.h"
#include "engine/paint/CanvasRect.h"

namespace engine {

class StrokePainter {
public:
    // Starts a stroke on `canvas` (which must outlive it) with its first dab at (x, y).
    void Begin(Image& canvas, const BrushTip& tip, Rgba8 color, float x, float y);
    // Carries the stroke on to (x, y).
    void LineTo(float x, float y);
    // Ends the stroke; returns all it changed.
    CanvasRect End();
    bool Active() const { return canvas_ != nullptr; }

    // What changed since the last call (for uploading a part of the canvas each frame).
    CanvasRect TakeChanged();
    // The dabs the current stroke has put down so far.
    int dabs() const { return dabs_; }

private:
    void Dab(float cx, float cy);
    void DabStamp(int left, int top);

    Image* canvas_ = nullptr;
    BrushTip tip_;
    Rgba8 color_;
    std::vector<std::uint8_t> coverage_;
    int coverageWidth_ = 0, coverageHeight_ = 0;
    float lastX_ = 0, lastY_ = 0;
    float untilNext_ = 0;  // path length still to go before the next dab
    int dabs_ = 0;
    CanvasRect stroke_;
    CanvasRect changed_;
};

}  // namespace engine
