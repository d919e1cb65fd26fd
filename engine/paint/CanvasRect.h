#pragma once
// CanvasRect: a rectangle of whole canvas pixels (top row first), [x0, x1) × [y0, y1); empty when
// either span is empty.
// What a painting operation touched, so that only that part is uploaded or saved again.
#include <algorithm>

namespace engine {

struct CanvasRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return Empty() ? 0 : x1 - x0; }
    int Height() const { return Empty() ? 0 : y1 - y0; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }

    // The smallest rectangle holding both (an empty one adds nothing).
    void Add(const CanvasRect& other) {
        if (other.Empty()) return;
        if (Empty()) {
            *this = other;
            return;
        }
        x0 = std::min(x0, other.x0);
        y0 = std::min(y0, other.y0);
        x1 = std::max(x1, other.x1);
        y1 = std::max(y1, other.y1);
    }
    CanvasRect ClippedTo(int width, int height) const {
        CanvasRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
        return r.Empty() ? CanvasRect{} : r;
    }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

}  // namespace engine
