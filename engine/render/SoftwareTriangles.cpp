#include "engine/render/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The rasteriser's product is texel coordinate x 4 x (doubled area in pixels); half of 2^31
// leaves room for its rounding of corners to whole pixels.
constexpr double kProductLimit = 1073741824.0;
// Longer edges would overflow its edge functions between a far corner and a pixel on screen.
constexpr double kEdgeLimit = 4096.0;
constexpr int kMostSplits = 64;

const SDL_Vertex& At(std::span<const SDL_Vertex> v, std::span<const int> idx, size_t i) {
    return v[static_cast<size_t>(idx[i])];
}

// The point with weights (wa, wb, wc) / n. Sums of the same products in any order are equal,
// and on an edge one weight is zero, so both triangles of a shared edge get the same point.
SDL_Vertex Mix(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int wa, int wb, int wc, int n) {
    const float fa = static_cast<float>(wa), fb = static_cast<float>(wb), fc = static_cast<float>(wc);
    const float fn = static_cast<float>(n);
    auto mix = [&](float x, float y, float z) { return (fa * x + fb * y + fc * z) / fn; };
    auto mix8 = [&](Uint8 x, Uint8 y, Uint8 z) {
        return static_cast<Uint8>((wa * x + wb * y + wc * z + n / 2) / n);
    };
    SDL_Vertex out;
    out.position = {mix(a.position.x, b.position.x, c.position.x), mix(a.position.y, b.position.y, c.position.y)};
    out.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)};
    out.color = {mix8(a.color.r, b.color.r, c.color.r), mix8(a.color.g, b.color.g, c.color.g),
                 mix8(a.color.b, b.color.b, c.color.b), mix8(a.color.a, b.color.a, c.color.a)};
    return out;
}

}  // namespace

void ClampTexCoords(std::span<SDL_Vertex> vertices) {
    for (auto& v : vertices) {
        // NaN too becomes 0: comparisons with it fail, so test for the inside.
        v.tex_coord.x = v.tex_coord.x >= 0.0f ? std::min(v.tex_coord.x, 1.0f) : 0.0f;
        v.tex_coord.y = v.tex_coord.y >= 0.0f ? std::min(v.tex_coord.y, 1.0f) : 0.0f;
    }
}

int SoftwareTriangleSplits(std::span<const SDL_Vertex> v, std::span<const int> idx, int texW, int texH) {
    int most = 1;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const SDL_Vertex &a = At(v, idx, i), &b = At(v, idx, i + 1), &c = At(v, idx, i + 2);
        const double x1 = b.position.x - a.position.x, y1 = b.position.y - a.position.y;
        const double x2 = c.position.x - a.position.x, y2 = c.position.y - a.position.y;
        const double doubledArea = std::fabs(x1 * y2 - x2 * y1);
        double texel = 0;
        for (const SDL_Vertex* p : {&a, &b, &c})
            texel = std::max({texel, std::fabs(double{p->tex_coord.x}) * texW, std::fabs(double{p->tex_coord.y}) * texH});
        const double edge = std::max({std::hypot(x1, y1), std::hypot(x2, y2), std::hypot(x2 - x1, y2 - y1)});
        // Cutting into n x n divides the area by n^2 and each edge by n.
        const double byArea = std::sqrt(4.0 * doubledArea * (texel + 1.0) / kProductLimit);
        const double need = std::ceil(std::max({byArea, edge / kEdgeLimit, 1.0}));
        if (!std::isfinite(need) || need > kMostSplits) return 0;
        most = std::max(most, static_cast<int>(need));
    }
    return most;
}

void SplitTriangles(std::span<const SDL_Vertex> v, std::span<const int> idx, int n, int targetW, int targetH,
                    std::vector<SDL_Vertex>& outV, std::vector<int>& outIdx) {
    outV.clear();
    outIdx.clear();
    n = std::max(n, 1);
    auto emit = [&](const SDL_Vertex& p, const SDL_Vertex& q, const SDL_Vertex& r) {
        const float x0 = std::min({p.position.x, q.position.x, r.position.x});
        const float x1 = std::max({p.position.x, q.position.x, r.position.x});
        const float y0 = std::min({p.position.y, q.position.y, r.position.y});
        const float y1 = std::max({p.position.y, q.position.y, r.position.y});
        if (x1 < 0 || y1 < 0 || x0 > static_cast<float>(targetW) || y0 > static_cast<float>(targetH)) return;
        for (const SDL_Vertex* s : {&p, &q, &r}) {
            outIdx.push_back(static_cast<int>(outV.size()));
            outV.push_back(*s);
        }
    };
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const SDL_Vertex &a = At(v, idx, t), &b = At(v, idx, t + 1), &c = At(v, idx, t + 2);
        // Corner (i, j) of the grid: i parts towards b, j towards c.
        auto corner = [&](int i, int j) { return Mix(a, b, c, n - i - j, i, j, n); };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i + j < n; ++i) {
                emit(corner(i, j), corner(i + 1, j), corner(i, j + 1));
                if (i + j + 1 < n) emit(corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1));
            }
    }
}

}  // namespace engine
