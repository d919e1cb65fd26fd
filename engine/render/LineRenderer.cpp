#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)] : Vector3{};
}

Bounds LineRenderer::bounds() const {
    if (points_.empty()) return Bounds(transform()->position(), Vector3::zero());
    const Matrix4x4& m = transform()->localToWorldMatrix();
    auto world = [&](Vector3 p) { return useWorldSpace ? p : m.MultiplyPoint(p); };
    Bounds b(world(points_[0]), Vector3::zero());
    for (const Vector3& p : points_) b.Encapsulate(world(p));
    return b;
}

Vector3 LineRenderer::sortPoint() const {
    // The object's own position in local space; the middle of the points in world space (a line
    // drawn from a manager object sorts by where it is, not where its manager is).
    return useWorldSpace && !points_.empty() ? bounds().center : transform()->position();
}

void LineRenderer::Draw(RenderDevice& device, const WorldView& view) {
    const size_t n = points_.size();
    if (n < 2) return;
    const bool perPoint = widths.size() == n;
    const Matrix4x4& m = transform()->localToWorldMatrix();

    // Project, dropping repeated points; kept_ holds each kept point's length so far (pixels),
    // for per-point widths the width it carries, and its pixels per world unit (its depth's).
    pixels_.clear();
    kept_.clear();
    std::vector<float>& kept = kept_;
    float maxWidth = std::max(startWidth, endWidth);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    float length = 0;
    float maxScale = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector3 w = useWorldSpace ? points_[i] : m.MultiplyPoint(points_[i]);
        Vector3 s = view.Project(w);
        Vector2 p{s.x, s.y};
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;  // a broken point, not a broken line
        if (view.TooNear(s.z)) continue;
        if (!pixels_.empty()) {
            float d = Vector2::Distance(p, pixels_.back());
            if (d < 1e-3f) continue;
            length += d;
        }
        pixels_.push_back(p);
        kept.push_back(length);
        kept.push_back(perPoint ? widths[i] : -1.0f);
        kept.push_back(view.ScaleAt(s.z));
        maxScale = std::max(maxScale, view.ScaleAt(s.z));
        if (perPoint) maxWidth = std::max(maxWidth, widths[i]);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const size_t k = pixels_.size();
    if (k < 2) return;
    const float pad = maxWidth * maxScale;  // a mitre reaches at most one width out
    if (view.Misses(x0 - pad, y0 - pad, x1 + pad, y1 + pad)) {
        device.NoteCulled();
        return;
    }
    const bool closed = loop && k >= 3;
    const float total = closed ? length + Vector2::Distance(pixels_.back(), pixels_.front()) : length;

    auto fraction = [&](size_t i) { return total > 0 ? kept[i * 3] / total : 0.0f; };
    auto halfWidth = [&](size_t i) {
        float w = kept[i * 3 + 1] >= 0 ? kept[i * 3 + 1] : startWidth + (endWidth - startWidth) * fraction(i);
        return std::max(0.0f, w) * 0.5f * kept[i * 3 + 2];
    };
    auto colorAt = [&](size_t i) { return Color::Lerp(startColor, endColor, fraction(i)).ToColor32(); };
    auto normalOf = [](Vector2 a, Vector2 b) {
        Vector2 d{b.x - a.x, b.y - a.y};
        float len = d.magnitude();
        return len > 0 ? Vector2{-d.y / len, d.x / len} : Vector2{0, 1};
    };

    vertices_.clear();
    indices_.clear();
    vertices_.reserve(k * 2 + 2);
    indices_.reserve(k * 6 + 6);
    for (size_t i = 0; i < k; ++i) {
        const bool hasPrev = i > 0 || closed, hasNext = i + 1 < k || closed;
        Vector2 p = pixels_[i];
        Vector2 nPrev = hasPrev ? normalOf(pixels_[(i + k - 1) % k], p) : Vector2{};
        Vector2 nNext = hasNext ? normalOf(p, pixels_[(i + 1) % k]) : Vector2{};
        Vector2 n = !hasPrev ? nNext : !hasNext ? nPrev : Vector2{nPrev.x + nNext.x, nPrev.y + nNext.y};
        float h = halfWidth(i);
        float nl = n.magnitude();
        float reach = h;
        if (nl < 1e-4f) {
            n = nNext;  // the line turns straight back: square it off
        } else {
            n = {n.x / nl, n.y / nl};
            float c = n.x * nNext.x + n.y * nNext.y;  // cosine of half the turn
            if (hasPrev && hasNext) reach = c > 0.5f ? h / c : 2 * h;
        }
        Color32 col = colorAt(i);
        vertices_.push_back({{p.x + n.x * reach, p.y + n.y * reach}, {0, 0}, col});
        vertices_.push_back({{p.x - n.x * reach, p.y - n.y * reach}, {0, 0}, col});
    }
    const size_t segments = closed ? k : k - 1;
    for (size_t i = 0; i < segments; ++i) {
        int a = static_cast<int>(i * 2), b = static_cast<int>(((i + 1) % k) * 2);
        indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    if (roundCaps && !closed) {
        const int steps = std::clamp(roundCapSegments, 1, 64);
        auto cap = [&](size_t at, size_t toward) {
            Vector2 c = pixels_[at];
            Vector2 nrm = normalOf(c, pixels_[toward]);  // left of the way into the line
            float h = halfWidth(at);
            Color32 col = colorAt(at);
            int centre = static_cast<int>(vertices_.size());
            vertices_.push_back({c, {0, 0}, col});
            // Half a turn from the left side round the back (away from `toward`) to the right.
            for (int s = 0; s <= steps; ++s) {
                float a = std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(steps);
                float ca = std::cos(a), sa = std::sin(a);
                // Rotate nrm by +a: left side at a = 0, backwards at a = pi / 2.
                Vector2 d{nrm.x * ca - nrm.y * sa, nrm.x * sa + nrm.y * ca};
                vertices_.push_back({{c.x + d.x * h, c.y + d.y * h}, {0, 0}, col});
                if (s > 0) indices_.insert(indices_.end(), {centre, centre + s, centre + s + 1});
            }
        };
        cap(0, 1);
        cap(k - 1, k - 2);
    }
    // Opaque colours blend to themselves: skip blending, which software drawing pays for per
    // triangle.
    BlendMode blend = blendMode;
    if (blend == BlendMode::Alpha && startColor.a >= 1 && endColor.a >= 1) blend = BlendMode::Opaque;
    device.DrawTriangles(nullptr, vertices_, indices_, blend);
}

}  // namespace engine
