#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/internal/World2D.h"

namespace engine {

using physics2d::World2D;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

template <typename Impl>
b2Body* LiveBody(const Impl& im) {
    return im.body && World2D::WithSerial(im.worldSerial) ? im.body : nullptr;
}
}  // namespace

Rigidbody2D::Rigidbody2D() : impl_(std::make_unique<Impl>()) {}

Rigidbody2D::~Rigidbody2D() {
    if (LiveBody(*impl_)) World2D::WithSerial(impl_->worldSerial)->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    if (World2D* w = World2D::Get()) w->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    velocity_ = {};
    angularVelocity_ = 0;
    if (LiveBody(*impl_)) World2D::WithSerial(impl_->worldSerial)->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (b2Body* b = LiveBody(*impl_))
        b->SetType(type == RigidbodyType2D::Static      ? b2_staticBody
                   : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_dynamicBody);
}

void Rigidbody2D::SetGravityScale(float value) {
    if (!std::isfinite(value)) return;
    gravityScale_ = value;
    if (b2Body* b = LiveBody(*impl_)) {
        b->SetGravityScale(value);
        b->SetAwake(true);
    }
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (b2Body* b = LiveBody(*impl_)) b->SetFixedRotation(value);
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = LiveBody(*impl_)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Finite(v)) {
        Debug::LogWarning("Rigidbody2D on '" + gameObject()->name() + "': a velocity that is not finite is ignored");
        return;
    }
    velocity_ = v;
    if (b2Body* b = LiveBody(*impl_)) {
        b->SetLinearVelocity({v.x, v.y});
        if (v.sqrMagnitude() > 0) b->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = LiveBody(*impl_)) return b->GetAngularVelocity() / kDegToRad;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = LiveBody(*impl_)) {
        b->SetAngularVelocity(degreesPerSecond * kDegToRad);
        if (degreesPerSecond != 0) b->SetAwake(true);
    }
}

float Rigidbody2D::mass() const {
    b2Body* b = LiveBody(*impl_);
    return b ? b->GetMass() : 0.0f;
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = LiveBody(*impl_)) return {b->GetPosition().x, b->GetPosition().y};
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

void Rigidbody2D::MovePosition(Vector2 target) {
    if (!Finite(target)) return;
    impl_->moveTarget = target;
}

void Rigidbody2D::AddForce(Vector2 force) {
    if (!Finite(force)) return;
    if (b2Body* b = LiveBody(*impl_)) b->ApplyForceToCenter({force.x, force.y}, true);
}

}  // namespace engine
