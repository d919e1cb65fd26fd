#pragma once
// PaintMask: which pixels of a canvas are walls that a fill does not cross — the lines of a
// colouring page's line art. Made from the line art's alpha: a pixel at or above the wall alpha
// is a wall, so the soft edge of an anti-aliased line is open paper and its core is a wall. A
// line thinner than a pixel has no such core (its ink is shared between two pixels, each faint),
// so the faint pixels along a line's ridge — at least as strong as both neighbours across it,
// left and right or above and below — are walls too, down to kRidgeAlpha: every line closes.
// Thread: a value type.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"

namespace engine {

class PaintMask {
public:
    // Alpha at or above this is a wall: a line drawn with smoothing keeps a core of at least one
    // pixel above it, and its faint fringe is painted by the fill.
    static constexpr std::uint8_t kDefaultWallAlpha = 96;
    static constexpr std::uint8_t kRidgeAlpha = 24;

    PaintMask() = default;
    PaintMask(int width, int height);
    static PaintMask FromLineArt(const Image& lineArt, std::uint8_t wallAlpha = kDefaultWallAlpha);

    int width() const { return width_; }
    int height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    bool IsWall(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && walls_[Index(x, y)] != 0;
    }
    void SetWall(int x, int y, bool wall) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) walls_[Index(x, y)] = wall ? 1 : 0;
    }
    // One byte per pixel, row-major, nonzero for a wall.
    const std::uint8_t* Row(int y) const { return walls_.data() + static_cast<std::size_t>(y) * width_; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> walls_;
};

}  // namespace engine
