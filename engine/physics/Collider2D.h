#pragma once
// Collider2D: the base of the 2D colliders. A collider gives its object a shape in the 2D
// physics world (the x-y plane; z is ignored): it is hit by Physics2D queries, and with a
// Rigidbody2D on either side it takes part in collisions and trigger notices
// (ContactReceiver2D).
// - Pose: the object's Transform — position x/y, rotation about z, scale x/y (lossy scale).
//   A collider on an object with a Rigidbody2D moves with that body; one without is static
//   and follows its Transform whenever the transform changes.
// - `offset` shifts the shape in the object's local units. Switching the collider off
//   (SetEnabled(false)) or deactivating its object removes the shape; it comes back as it was.
// - A trigger (`SetTrigger(true)`) is passed through and reports overlaps instead of
//   colliding. Layer and tag are the object's (GameObject::layer, tag); Physics2D's layer
//   matrix decides which layers meet.
// - Shapes closer than 0.02 units count as touching (the physics skin of polygons).
// Thread: main thread. Ownership: a component of its GameObject; the physics world holds its
// shape and no ownership of the component.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Physics2D;
class Rigidbody2D;
namespace physics2d {
class World2D;
}

// One convex piece of a collider's shape, in the body's local units (scale applied).
struct ShapePiece2D {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Vector2 center;               // circle
    float radius = 0;             // circle
    std::vector<Vector2> points;  // polygon: convex, 3..8 corners
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);
    // Mass per unit area, for dynamic bodies; friction and bounciness of collisions.
    float density() const { return density_; }
    void SetDensity(float value);
    float friction() const { return friction_; }
    void SetFriction(float value);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value);

    int layer() const;
    // The Rigidbody2D it moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider is in the physics world now (enabled, active, with a valid shape).
    bool isSimulated() const;

    // Whether a world point lies inside (exactly, without the skin).
    bool OverlapPoint(Vector2 worldPoint) const;
    // World box around the shape (zero-sized at the position while not simulated).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D();
    // The shape for the given scale, in the object's local axes (offset included).
    virtual void BuildShape(Vector2 scale, std::vector<ShapePiece2D>& out) const = 0;
    // Call when a property that BuildShape reads changes.
    void MarkShapeChanged();

private:
    friend class physics2d::World2D;
    friend class Rigidbody2D;
    friend class Physics2D;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1.0f;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
};

}  // namespace engine
