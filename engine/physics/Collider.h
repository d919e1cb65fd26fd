#pragma once
// Collider: the base of the 3D picking shapes (BoxCollider, SphereCollider). They exist for ray
// casts only (Physics::Raycast) — there are no 3D bodies, contacts or notices. A collider
// follows its Transform (position, rotation, scale) at the moment of each query; switching it
// off (SetEnabled(false)) or deactivating its object takes it out of the queries. The layer is
// the object's.
// Thread: main thread. Ownership: a component of its GameObject; the list of enabled colliders
// the queries walk holds no ownership (an entry leaves on disable and on destruction).
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider : public Behaviour {
public:
    ~Collider() override;

    int layer() const;
    // Where the ray first enters the shape (distance along the ray, ≤ maxDistance), with the
    // surface normal there. A ray starting inside hits at distance 0 (normal against the ray).
    virtual std::optional<float> IntersectRay(const Ray& ray, float maxDistance, Vector3* normal) const = 0;
    // World box around the shape.
    virtual Bounds bounds() const = 0;

    // Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<Collider*>& all();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;

private:
    void Unlist();
    bool listed_ = false;
};

}  // namespace engine
