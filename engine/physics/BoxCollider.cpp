#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

std::optional<float> BoxCollider::IntersectRay(const Ray& ray, float maxDistance, Vector3* normal) const {
    // A quick miss first: the ray passes wide of a ball round the box (no matrix inverse).
    const Matrix4x4& m = transform()->localToWorldMatrix();
    {
        const Vector3 c = m.MultiplyPoint(center);
        auto col = [&](int i) { return std::sqrt(m.m[i] * m.m[i] + m.m[i + 1] * m.m[i + 1] + m.m[i + 2] * m.m[i + 2]); };
        const float r = 0.5f * (col(0) * std::fabs(size.x) + col(4) * std::fabs(size.y) + col(8) * std::fabs(size.z));
        const Vector3 oc = c - ray.origin;
        const float along = Vector3::Dot(oc, ray.direction);
        const float off2 = oc.sqrMagnitude() - along * along;
        if (off2 > r * r * 1.0001f + 1e-6f) return std::nullopt;
        if (along + r < 0) return std::nullopt;               // wholly behind the start
        if (along - r > maxDistance) return std::nullopt;      // wholly beyond the reach
    }
    const Matrix4x4 inv = m.inverse();
    const Vector3 o = inv.MultiplyPoint(ray.origin);
    const Vector3 d = inv.MultiplyVector(ray.direction);  // not unit: t stays the world distance
    const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
    const float ca[3] = {center.x, center.y, center.z};
    const float ha[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    float tEnter = -INFINITY, tExit = INFINITY;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        const float lo = ca[i] - ha[i], hi = ca[i] + ha[i];
        if (std::fabs(da[i]) < 1e-12f) {
            if (oa[i] < lo || oa[i] > hi) return std::nullopt;
            continue;
        }
        float t0 = (lo - oa[i]) / da[i], t1 = (hi - oa[i]) / da[i];
        float s = -1;  // entering through the low face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
            sign = s;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return std::nullopt;
    }
    if (tExit < 0) return std::nullopt;
    if (tEnter <= 0 || axis < 0) {
        if (normal) *normal = -ray.direction;
        return 0.0f;
    }
    if (tEnter > maxDistance) return std::nullopt;
    if (normal) {
        // Local face normal to world: by the transpose of the inverse.
        float n[3] = {0, 0, 0};
        n[axis] = sign;
        Vector3 w{inv.m[0] * n[0] + inv.m[1] * n[1] + inv.m[2] * n[2], inv.m[4] * n[0] + inv.m[5] * n[1] + inv.m[6] * n[2],
                  inv.m[8] * n[0] + inv.m[9] * n[1] + inv.m[10] * n[2]};
        *normal = w.normalized();
    }
    return tEnter;
}

Bounds BoxCollider::bounds() const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < 8; ++i) {
        Vector3 c{center.x + ((i & 1) ? 0.5f : -0.5f) * size.x, center.y + ((i & 2) ? 0.5f : -0.5f) * size.y,
                  center.z + ((i & 4) ? 0.5f : -0.5f) * size.z};
        Vector3 w = m.MultiplyPoint(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

}  // namespace engine
