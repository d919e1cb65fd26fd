#include "engine/physics/SpriteOutline.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Edge {
    int x0, y0, x1, y1;
    bool used = false;
};

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= 0) return (p - a).magnitude();
    float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude();
}

void Simplify(const Path2D& pts, size_t first, size_t last, float tol, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    float best = -1;
    size_t bi = first;
    for (size_t i = first + 1; i < last; ++i) {
        float d = DistanceToSegment(pts[i], pts[first], pts[last]);
        if (d > best) {
            best = d;
            bi = i;
        }
    }
    if (best > tol) {
        keep[bi] = true;
        Simplify(pts, first, bi, tol, keep);
        Simplify(pts, bi, last, tol, keep);
    }
}

// Douglas-Peucker on a closed loop: split at the point farthest from the first.
Path2D SimplifyLoop(const Path2D& loop, float tol) {
    if (loop.size() <= 4 || tol <= 0) return loop;
    size_t far = 0;
    float fd = -1;
    for (size_t i = 1; i < loop.size(); ++i) {
        float d = (loop[i] - loop[0]).sqrMagnitude();
        if (d > fd) {
            fd = d;
            far = i;
        }
    }
    Path2D closed = loop;
    closed.push_back(loop[0]);
    std::vector<bool> keep(closed.size(), false);
    keep[0] = keep[far] = true;
    Simplify(closed, 0, far, tol, keep);
    Simplify(closed, far, closed.size() - 1, tol, keep);
    Path2D out;
    for (size_t i = 0; i + 1 < closed.size(); ++i)
        if (keep[i]) out.push_back(closed[i]);
    return out;
}

}  // namespace

std::vector<Path2D> SpriteOutline::TracePixels(const Image& image, int x0, int y0, int w, int h,
                                               const SpriteOutlineOptions& o) {
    std::vector<Path2D> out;
    if (!image.Valid()) return out;
    // Clip the region to the picture.
    int xa = std::max(x0, 0), ya = std::max(y0, 0);
    int xb = std::min(x0 + w, image.width), yb = std::min(y0 + h, image.height);
    if (xb <= xa || yb <= ya) return out;
    const int offX = xa - x0;            // clipped columns on the left
    const int offYBottom = (y0 + h) - yb;  // clipped rows at the bottom
    const int W = xb - xa, H = yb - ya;
    // mask[Y * W + x], Y counted up from the bottom row of the clipped region.
    std::vector<uint8_t> mask(static_cast<size_t>(W) * H);
    for (int r = 0; r < H; ++r) {
        const uint8_t* row = &image.rgba[(static_cast<size_t>(ya + r) * image.width + xa) * 4];
        int Y = H - 1 - r;
        for (int x = 0; x < W; ++x) mask[static_cast<size_t>(Y) * W + x] = row[x * 4 + 3] >= o.alphaThreshold ? 1 : 0;
    }
    auto at = [&](int x, int Y) { return x >= 0 && Y >= 0 && x < W && Y < H && mask[static_cast<size_t>(Y) * W + x]; };

    // Boundary edges with the opaque side on the left; outgoing edges by start corner.
    std::vector<Edge> edges;
    const int CW = W + 1;
    std::vector<int> firstOut(static_cast<size_t>(CW) * (H + 1), -1), secondOut(firstOut.size(), -1);
    auto add = [&](int ax, int ay, int bx, int by) {
        int id = static_cast<int>(edges.size());
        edges.push_back({ax, ay, bx, by});
        size_t k = static_cast<size_t>(ay) * CW + ax;
        (firstOut[k] < 0 ? firstOut[k] : secondOut[k]) = id;
    };
    for (int Y = 0; Y < H; ++Y)
        for (int x = 0; x < W; ++x) {
            if (!at(x, Y)) continue;
            if (!at(x, Y - 1)) add(x, Y, x + 1, Y);
            if (!at(x + 1, Y)) add(x + 1, Y, x + 1, Y + 1);
            if (!at(x, Y + 1)) add(x + 1, Y + 1, x, Y + 1);
            if (!at(x - 1, Y)) add(x, Y + 1, x, Y);
        }

    for (size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        Path2D loop;
        int cur = static_cast<int>(start);
        while (cur >= 0 && !edges[cur].used) {
            Edge& e = edges[cur];
            e.used = true;
            loop.push_back({static_cast<float>(e.x0), static_cast<float>(e.y0)});
            size_t k = static_cast<size_t>(e.y1) * CW + e.x1;
            int a = firstOut[k], b = secondOut[k];
            if (a >= 0 && edges[a].used) a = -1;
            if (b >= 0 && edges[b].used) b = -1;
            if (a >= 0 && b >= 0) {
                // A corner where two opaque pixels touch diagonally: turn left (round the pixel
                // on our left), so that each stays with its own outline.
                int dx = e.x1 - e.x0, dy = e.y1 - e.y0;
                const Edge& ea = edges[a];
                int cross = dx * (ea.y1 - ea.y0) - dy * (ea.x1 - ea.x0);
                cur = cross > 0 ? a : b;
            } else {
                cur = a >= 0 ? a : b;
            }
        }
        // Keep only the corners of the staircase.
        Path2D corners;
        for (size_t i = 0; i < loop.size(); ++i) {
            Vector2 p = loop[(i + loop.size() - 1) % loop.size()], c = loop[i], n = loop[(i + 1) % loop.size()];
            if ((c.x - p.x) * (n.y - c.y) - (c.y - p.y) * (n.x - c.x) != 0) corners.push_back(c);
        }
        Path2D simple = SimplifyLoop(corners, o.tolerancePixels);
        if (simple.size() < 3 || std::fabs(PolygonDecomposition::SignedArea(simple)) < std::max(o.minAreaPixels, 1e-3f))
            continue;
        for (Vector2& p : simple) {
            p.x += static_cast<float>(offX);
            p.y += static_cast<float>(offYBottom);
        }
        out.push_back(std::move(simple));
    }
    return out;
}

std::vector<Path2D> SpriteOutline::Trace(const Sprite& sprite, const SpriteOutlineOptions& o) {
    if (!sprite.texture || sprite.pixelsPerUnit <= 0) return {};
    const Image& img = sprite.texture->GetPixels();
    int x0 = static_cast<int>(std::floor(sprite.rect.x)), y0 = static_cast<int>(std::floor(sprite.rect.y));
    int w = static_cast<int>(std::lround(sprite.rect.width)), h = static_cast<int>(std::lround(sprite.rect.height));
    std::vector<Path2D> paths = TracePixels(img, x0, y0, w, h, o);
    const float px = sprite.pivot.x * static_cast<float>(w), py = sprite.pivot.y * static_cast<float>(h);
    const float inv = 1.0f / sprite.pixelsPerUnit;
    for (Path2D& path : paths) {
        for (Vector2& p : path) {
            p = {(p.x - px) * inv, (p.y - py) * inv};
            if (o.flipX) p.x = -p.x;
            if (o.flipY) p.y = -p.y;
        }
        // A single mirror turns the winding round; keep outlines counter-clockwise.
        if (o.flipX != o.flipY) std::reverse(path.begin(), path.end());
    }
    return paths;
}

}  // namespace engine
