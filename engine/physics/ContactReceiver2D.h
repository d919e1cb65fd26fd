#pragma once
// ContactReceiver2D: what a component inherits (beside Behaviour or Component) to hear of its
// object's 2D contacts. The physics world sends the notices after each fixed step (0.02 s),
// after FixedUpdate, to every receiving component on BOTH objects of a pair.
// - Triggers: a pair of colliders of which at least one is a trigger and at least one has a
//   Rigidbody2D (of any type), on layers the layer matrix lets meet: Enter on the first step
//   they overlap, Stay on each later step, Exit on the first step they no longer do.
// - Collisions: the same for two solid colliders in contact (the physics world makes contacts
//   only where one body is dynamic).
// - Order: pairs by the creation order of their colliders (older first); within a pair the
//   older collider's object first; on an object, its components in the order they were added.
// - Never to a destroyed object: an object destroyed (or deactivated, or whose receiver is
//   switched off) hears nothing more. When a collider leaves the world (switched off,
//   deactivated, destroyed), the other side of each of its pairs gets Exit at once, and the
//   collider's own side too if its object stays active.
// Pointers passed are valid during the call only; keep a Ref to hold one.
// Thread: main thread.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
    Vector2 normal;                       // from this collider towards the other
    std::vector<Vector2> contacts;        // world points (up to 2)
    Vector2 relativeVelocity;             // the other's velocity minus this one's
};

class ContactReceiver2D {
public:
    virtual ~ContactReceiver2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
