#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace engine {
namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool PointInRing(const Path2D& ring, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vector2 a = ring[i], b = ring[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

// Drops repeated points, points on a straight line and the closing repeat.
Path2D Clean(const Path2D& in, float scale) {
    Path2D pts;
    const float eps = 1e-12f * scale * scale;
    for (Vector2 p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!pts.empty() && (pts.back() - p).sqrMagnitude() <= eps) continue;
        pts.push_back(p);
    }
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= eps) pts.pop_back();
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            float len = (c - a).magnitude() * std::max((b - a).magnitude(), (c - b).magnitude());
            if (std::fabs(Cross(a, b, c)) <= 1e-6f * len) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                --i;
            }
        }
    }
    return pts;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether p lies on the open segment a-b.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    if (p == a || p == b) return false;
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.sqrMagnitude();
    if (std::fabs(ab.x * ap.y - ab.y * ap.x) > 1e-6f * len2) return false;
    float t = Vector2::Dot(ap, ab);
    return t > 0 && t < len2;
}

bool SegmentHitsRing(Vector2 a, Vector2 b, const Path2D& ring) {
    for (size_t i = 0; i < ring.size(); ++i) {
        Vector2 c = ring[i], d = ring[(i + 1) % ring.size()];
        if (OnSegment(c, a, b)) return true;  // runs through a corner or along an edge
        if (c == a || c == b || d == a || d == b) continue;
        if (SegmentsCross(a, b, c, d)) return true;
    }
    return false;
}

// One outline (counter-clockwise) with its holes (clockwise) made into a single ring by cuts
// from each hole to a corner it can see.
Path2D Bridge(Path2D outer, std::vector<Path2D> holes) {
    // Rightmost holes first, so each cut sees only outline and holes already joined.
    std::sort(holes.begin(), holes.end(), [](const Path2D& a, const Path2D& b) {
        auto mx = [](const Path2D& p) {
            float m = -INFINITY;
            for (Vector2 v : p) m = std::max(m, v.x);
            return m;
        };
        return mx(a) > mx(b);
    });
    for (size_t h = 0; h < holes.size(); ++h) {
        const Path2D& hole = holes[h];
        size_t mi = 0;
        for (size_t i = 1; i < hole.size(); ++i)
            if (hole[i].x > hole[mi].x) mi = i;
        Vector2 m = hole[mi];
        std::vector<size_t> order(outer.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return (outer[a] - m).sqrMagnitude() < (outer[b] - m).sqrMagnitude();
        });
        size_t chosen = order.empty() ? 0 : order.front();
        for (size_t cand : order) {
            Vector2 v = outer[cand];
            bool blocked = SegmentHitsRing(m, v, outer) || SegmentHitsRing(m, v, hole);
            for (size_t k = h + 1; k < holes.size() && !blocked; ++k) blocked = SegmentHitsRing(m, v, holes[k]);
            // The cut must leave the corner into the inside of the outline.
            if (!blocked) {
                Vector2 prev = outer[(cand + outer.size() - 1) % outer.size()], next = outer[(cand + 1) % outer.size()];
                bool convex = Cross(prev, v, next) >= 0;
                bool l1 = Cross(prev, v, m) >= 0, l2 = Cross(v, next, m) >= 0;
                blocked = convex ? !(l1 && l2) : !(l1 || l2);
            }
            if (!blocked) {
                chosen = cand;
                break;
            }
        }
        Path2D merged;
        merged.reserve(outer.size() + hole.size() + 2);
        merged.insert(merged.end(), outer.begin(), outer.begin() + static_cast<long>(chosen) + 1);
        for (size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(mi + k) % hole.size()]);
        merged.insert(merged.end(), outer.begin() + static_cast<long>(chosen), outer.end());
        outer = std::move(merged);
    }
    return outer;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of one ring (counter-clockwise) into index triangles.
std::vector<std::array<int, 3>> EarClip(const Path2D& ring) {
    std::vector<std::array<int, 3>> tris;
    std::vector<int> idx(ring.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < ring.size() * ring.size() + 16) {
        const size_t n = idx.size();
        int best = -1;
        for (size_t i = 0; i < n; ++i) {
            int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            Vector2 a = ring[ia], b = ring[ib], c = ring[ic];
            if (Cross(a, b, c) <= 0) continue;
            bool ear = true;
            for (size_t k = 0; k < n && ear; ++k) {
                int ik = idx[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                Vector2 p = ring[ik];
                if (p == a || p == b || p == c) {
                    // A second visit of a corner (a hole's cut, or an outline that touches
                    // itself): no ear if the edges leaving that visit run into the triangle.
                    // Directions, not points, so that rounding cannot put an edge inside.
                    Vector2 next = p == a ? b : (p == b ? c : a), prev = p == a ? c : (p == b ? a : b);
                    for (Vector2 q : {ring[idx[(k + n - 1) % n]], ring[idx[(k + 1) % n]]}) {
                        Vector2 d = q - p, u = next - p, v = prev - p;
                        if (u.x * d.y - u.y * d.x > 0 && d.x * v.y - d.y * v.x > 0) ear = false;
                    }
                    continue;
                }
                if (InTriangle(p, a, b, c)) ear = false;
            }
            // The new edge a-c must cross no edge of what is left.
            for (size_t k = 0; k < n && ear; ++k) {
                Vector2 p = ring[idx[k]], q = ring[idx[(k + 1) % n]];
                if (p == a || p == c || q == a || q == c) continue;
                if (SegmentsCross(a, c, p, q)) ear = false;
            }
            if (ear) {
                best = static_cast<int>(i);
                break;
            }
        }
        if (best < 0) {
            // A bad ring (self-crossing): take the most convex corner, or drop a flat one.
            float bestCross = -INFINITY;
            for (size_t i = 0; i < n; ++i) {
                float c = Cross(ring[idx[(i + n - 1) % n]], ring[idx[i]], ring[idx[(i + 1) % n]]);
                if (c > bestCross) {
                    bestCross = c;
                    best = static_cast<int>(i);
                }
            }
            if (bestCross <= 0) {
                idx.erase(idx.begin() + best);
                continue;
            }
        }
        size_t b = static_cast<size_t>(best);
        tris.push_back({idx[(b + n - 1) % n], idx[b], idx[(b + 1) % n]});
        idx.erase(idx.begin() + best);
    }
    if (idx.size() == 3 && Cross(ring[idx[0]], ring[idx[1]], ring[idx[2]]) > 0) tris.push_back({idx[0], idx[1], idx[2]});
    return tris;
}

// Outlines with their holes, by even-odd nesting, oriented: outline counter-clockwise, holes
// clockwise. Each result is one ring ready for ear clipping.
std::vector<Path2D> Rings(const std::vector<Path2D>& paths, float minArea) {
    float scale = 1;
    for (const Path2D& p : paths)
        for (Vector2 v : p)
            if (std::isfinite(v.x) && std::isfinite(v.y)) scale = std::max({scale, std::fabs(v.x), std::fabs(v.y)});
    std::vector<Path2D> clean;
    for (const Path2D& p : paths) {
        Path2D c = Clean(p, scale);
        if (c.size() >= 3 && std::fabs(PolygonDecomposition::SignedArea(c)) > minArea) clean.push_back(std::move(c));
    }
    const size_t n = clean.size();
    std::vector<int> depth(n, 0);
    std::vector<float> area(n);
    for (size_t i = 0; i < n; ++i) area[i] = std::fabs(PolygonDecomposition::SignedArea(clean[i]));
    // A point just inside each path (beside the middle of its longest edge), so that paths
    // touching at a corner still nest the right way.
    std::vector<Vector2> inner(n);
    for (size_t i = 0; i < n; ++i) {
        const Path2D& r = clean[i];
        size_t best = 0;
        float bestLen = -1;
        for (size_t e = 0; e < r.size(); ++e) {
            float len = (r[(e + 1) % r.size()] - r[e]).sqrMagnitude();
            if (len > bestLen) {
                bestLen = len;
                best = e;
            }
        }
        Vector2 p0 = r[best], p1 = r[(best + 1) % r.size()], d = p1 - p0;
        float side = PolygonDecomposition::SignedArea(r) > 0 ? 1.0f : -1.0f;
        inner[i] = (p0 + p1) * 0.5f + Vector2{-d.y, d.x} * (side * 1e-3f);
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (i != j && area[j] > area[i] && PointInRing(clean[j], inner[i])) ++depth[i];
    std::vector<Path2D> rings;
    for (size_t i = 0; i < n; ++i) {
        if (depth[i] % 2) continue;
        Path2D outer = clean[i];
        if (PolygonDecomposition::SignedArea(outer) < 0) std::reverse(outer.begin(), outer.end());
        std::vector<Path2D> holes;
        for (size_t j = 0; j < n; ++j) {
            if (depth[j] != depth[i] + 1 || area[j] >= area[i] || !PointInRing(clean[i], inner[j])) continue;
            Path2D h = clean[j];
            if (PolygonDecomposition::SignedArea(h) > 0) std::reverse(h.begin(), h.end());
            holes.push_back(std::move(h));
        }
        rings.push_back(holes.empty() ? std::move(outer) : Bridge(std::move(outer), std::move(holes)));
    }
    return rings;
}

bool IsConvex(const Path2D& ring, const std::vector<int>& poly) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = ring[poly[(i + n - 1) % n]], b = ring[poly[i]], c = ring[poly[(i + 1) % n]];
        float len = (b - a).magnitude() * (c - b).magnitude();
        if (Cross(a, b, c) < -1e-6f * len) return false;
    }
    return true;
}

// Merges neighbouring pieces across shared edges while the result stays convex and small.
std::vector<std::vector<int>> Merge(const Path2D& ring, const std::vector<std::array<int, 3>>& tris) {
    std::vector<std::vector<int>> polys;
    for (auto& t : tris) polys.push_back({t[0], t[1], t[2]});
    std::vector<bool> alive(polys.size(), true);
    bool merged = true;
    while (merged) {
        merged = false;
        std::map<std::pair<int, int>, size_t> edges;
        for (size_t p = 0; p < polys.size(); ++p) {
            if (!alive[p]) continue;
            const auto& poly = polys[p];
            for (size_t i = 0; i < poly.size(); ++i) edges[{poly[i], poly[(i + 1) % poly.size()]}] = p;
        }
        for (size_t p = 0; p < polys.size(); ++p) {
            if (!alive[p]) continue;
            const auto poly = polys[p];
            for (size_t i = 0; i < poly.size(); ++i) {
                int a = poly[i], b = poly[(i + 1) % poly.size()];
                auto it = edges.find({b, a});
                if (it == edges.end() || it->second == p || !alive[it->second]) continue;
                const auto& other = polys[it->second];
                if (poly.size() + other.size() - 2 > static_cast<size_t>(PolygonDecomposition::kMaxConvexVertices)) continue;
                // Walk this piece from b round to a, then the other from a round to b.
                std::vector<int> m;
                for (size_t k = 0; k < poly.size(); ++k) m.push_back(poly[(i + 1 + k) % poly.size()]);
                size_t j = static_cast<size_t>(std::find(other.begin(), other.end(), a) - other.begin());
                for (size_t k = 1; k + 1 < other.size(); ++k) m.push_back(other[(j + k) % other.size()]);
                if (!IsConvex(ring, m)) continue;
                alive[it->second] = false;
                polys[p] = std::move(m);
                merged = true;
                break;
            }
            if (merged) break;
        }
    }
    std::vector<std::vector<int>> out;
    for (size_t p = 0; p < polys.size(); ++p)
        if (alive[p]) out.push_back(std::move(polys[p]));
    return out;
}

}  // namespace

float PolygonDecomposition::SignedArea(const Path2D& path) {
    double a = 0;
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
        a += static_cast<double>(path[j].x) * path[i].y - static_cast<double>(path[i].x) * path[j].y;
    return static_cast<float>(a * 0.5);
}

bool PolygonDecomposition::Contains(const std::vector<Path2D>& paths, Vector2 p) {
    bool inside = false;
    for (const Path2D& path : paths)
        if (path.size() >= 3 && PointInRing(path, p)) inside = !inside;
    return inside;
}

std::vector<Path2D> PolygonDecomposition::Triangles(const std::vector<Path2D>& paths, float minArea) {
    std::vector<Path2D> out;
    for (const Path2D& ring : Rings(paths, minArea))
        for (auto& t : EarClip(ring)) out.push_back({ring[t[0]], ring[t[1]], ring[t[2]]});
    return out;
}

std::vector<Path2D> PolygonDecomposition::ConvexPieces(const std::vector<Path2D>& paths, float minArea) {
    std::vector<Path2D> out;
    for (const Path2D& ring : Rings(paths, minArea)) {
        // A convex outline small enough stays one piece.
        std::vector<int> all(ring.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        if (ring.size() <= static_cast<size_t>(kMaxConvexVertices) && IsConvex(ring, all)) {
            out.push_back(ring);
            continue;
        }
        for (auto& poly : Merge(ring, EarClip(ring))) {
            Path2D piece;
            for (int i : poly) piece.push_back(ring[i]);
            out.push_back(std::move(piece));
        }
    }
    return out;
}

}  // namespace engine
