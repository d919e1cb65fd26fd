#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }

float SphereCollider::worldRadius() const {
    Vector3 s = transform()->lossyScale();
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

std::optional<float> SphereCollider::IntersectRay(const Ray& ray, float maxDistance, Vector3* normal) const {
    const float r = worldRadius();
    if (!(r > 0)) return std::nullopt;
    const Vector3 c = worldCenter();
    const Vector3 oc = ray.origin - c;
    const float b = Vector3::Dot(oc, ray.direction);
    const float cc = oc.sqrMagnitude() - r * r;
    if (cc <= 0) {  // starts inside
        if (normal) *normal = -ray.direction;
        return 0.0f;
    }
    const float disc = b * b - cc;
    if (disc < 0 || b > 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    if (normal) *normal = (ray.GetPoint(t) - c).normalized();
    return t;
}

Bounds SphereCollider::bounds() const {
    float r = worldRadius();
    return Bounds(worldCenter(), Vector3{2 * r, 2 * r, 2 * r});
}

}  // namespace engine
