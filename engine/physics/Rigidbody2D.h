#pragma once
// Rigidbody2D: makes its object's 2D colliders a body of the physics world.
// - Static: never moves by itself; follows its Transform.
// - Kinematic: moves by `velocity` / `angularVelocity` (gravity and collisions do not push
//   it) and follows its Transform whenever that is moved (a jump, not a sweep);
//   MovePosition moves it over the next fixed step instead, pushing what is in the way.
// - Dynamic: falls with gravity × gravityScale, collides and is pushed; its Transform is set
//   from the body after every fixed step (moving the Transform yourself puts it there).
// Speed limit: a body moves at most 2 units per fixed step (100 units/s); MovePosition
// further than that jumps instead of sweeping.
// Mass comes from the colliders' area × density. Only colliders on the same object join the
// body (not those on children). Deactivating the object takes the body out; it returns with its
// velocity at zero.
// Thread: main thread. Ownership: a component of its GameObject; the physics world holds the body.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

namespace physics2d {
class World2D;
}

enum class RigidbodyType2D { Static, Kinematic, Dynamic };

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float mass() const;
    Vector2 position() const;
    // Kinematic bodies: reach this point at the end of the next fixed step.
    void MovePosition(Vector2 target);
    void AddForce(Vector2 force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics2d::World2D;
    friend class Collider2D;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    Vector2 velocity_;       // kept while the body is out of the world
    float angularVelocity_ = 0;
};

}  // namespace engine
