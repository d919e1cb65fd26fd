#pragma once
// BoxCollider: a box of `size` (local units) round `center`, turned and scaled (also unevenly)
// with its object. A size of zero or below on an axis is a flat box on that axis.
// Thread: main thread. Ownership: a component of its GameObject.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    std::optional<float> IntersectRay(const Ray& ray, float maxDistance, Vector3* normal) const override;
    Bounds bounds() const override;
};

}  // namespace engine
