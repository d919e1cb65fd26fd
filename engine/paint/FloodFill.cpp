#include "engine/paint/FloodFill.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::uint32_t Pack(Rgba8 c) {
    std::uint32_t v;
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(&v, bytes, 4);
    return v;
}

bool Within(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// The fill itself, with the pixel test as a parameter so the exact test (the common case: a
// region of one flat colour) is a plain comparison in the inner loops.
template <typename Matches>
FillResult Run(Image& canvas, const PaintMask* walls, int sx, int sy, std::uint32_t color, Matches matches,
               bool needVisited) {
    const int w = canvas.width;
    const int h = canvas.height;
    auto* const pixels = reinterpret_cast<std::uint32_t*>(canvas.rgba.data());
    const std::uint8_t* const wall = walls ? walls->Row(0) : nullptr;
    // Marks of filled pixels, needed only when the new colour would still match (a fill with a
    // colour close to the old one); calloc of a large block costs no clearing.
    std::unique_ptr<std::uint8_t, FreeDeleter> visitedBlock;
    if (needVisited) visitedBlock.reset(static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(w) * h, 1)));
    std::uint8_t* const visited = visitedBlock.get();
    if (needVisited && !visited) return {};

    const auto open = [&](std::size_t i) {
        return (!wall || wall[i] == 0) && matches(pixels[i]) && (!visited || visited[i] == 0);
    };
    FillResult result;
    CanvasRect& changed = result.changed;
    const auto touch = [&](int x0, int x1, int y) { changed.Add(CanvasRect{x0, y, x1 + 1, y + 1}); };
    const auto bleed = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (wall && wall[i] != 0 && pixels[i] != color) {
            pixels[i] = color;
            touch(x, x, y);
        }
    };

    struct Seed {
        int x, y;
    };
    std::vector<Seed> stack;
    stack.reserve(256);
    stack.push_back({sx, sy});
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        const std::size_t row = static_cast<std::size_t>(s.y) * w;
        if (!open(row + s.x)) continue;
        int xl = s.x;
        while (xl > 0 && open(row + xl - 1)) --xl;
        int xr = s.x;
        while (xr + 1 < w && open(row + xr + 1)) ++xr;
        for (int x = xl; x <= xr; ++x) pixels[row + x] = color;
        if (visited) std::memset(visited + row + xl, 1, static_cast<std::size_t>(xr - xl + 1));
        result.filled += static_cast<std::size_t>(xr - xl + 1);
        touch(xl, xr, s.y);
        if (xl > 0) bleed(xl - 1, s.y);
        if (xr + 1 < w) bleed(xr + 1, s.y);
        // One seed for each run of open pixels in the rows above and below the span.
        for (const int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const std::size_t nrow = static_cast<std::size_t>(ny) * w;
            bool inRun = false;
            for (int x = xl; x <= xr; ++x) {
                const bool isOpen = open(nrow + x);
                if (isOpen && !inRun) stack.push_back({x, ny});
                inRun = isOpen;
                if (!isOpen) bleed(x, ny);
            }
        }
    }
    return result;
}

}  // namespace

FillResult FloodFill::Fill(Image& canvas, const PaintMask* walls, int x, int y, Rgba8 color, int tolerance) {
    if (!canvas.Valid() || !canvas.Contains(x, y)) return {};
    if (walls && walls->Empty()) walls = nullptr;
    if (walls && (walls->width() != canvas.width || walls->height() != canvas.height)) {
        Debug::LogWarning("Paint fill refused: the page's lines are " + std::to_string(walls->width()) + "x" +
                     std::to_string(walls->height()) + ", the canvas " + std::to_string(canvas.width) + "x" +
                     std::to_string(canvas.height));
        return {};
    }
    if (walls && walls->IsWall(x, y)) return {};
    const std::uint32_t target = Pack(color);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(canvas.rgba.data());
    const std::uint32_t seed = pixels[static_cast<std::size_t>(y) * canvas.width + x];
    if (seed == target) return {};
    if (tolerance <= 0) {
        return Run(canvas, walls, x, y, target, [seed](std::uint32_t p) { return p == seed; }, false);
    }
    return Run(canvas, walls, x, y, target,
               [seed, tolerance](std::uint32_t p) { return p == seed || Within(p, seed, tolerance); },
               Within(target, seed, tolerance));
}

}  // namespace engine
