#pragma once
// SphereCollider: a ball of `radius` (local units) round `center`. Scale takes the largest of
// |x|, |y|, |z| of the object's scale, so the ball stays round. A radius of zero or below is
// never hit.
// Thread: main thread. Ownership: a component of its GameObject.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    Vector3 worldCenter() const;
    float worldRadius() const;
    std::optional<float> IntersectRay(const Ray& ray, float maxDistance, Vector3* normal) const override;
    Bounds bounds() const override;
};

}  // namespace engine
