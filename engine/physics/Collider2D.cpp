#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/internal/World2D.h"

namespace engine {

using physics2d::World2D;

namespace {
template <typename Impl>
World2D* LiveWorld(const Impl& im) {
    return im.listed ? World2D::WithSerial(im.worldSerial) : nullptr;
}
}  // namespace

Collider2D::Collider2D() : impl_(std::make_unique<Impl>()) {}

Collider2D::~Collider2D() {
    // A world torn down with the engine sends no notices; a live one just lets go of the shape.
    if (World2D* w = LiveWorld(*impl_)) w->RemoveCollider(this, false);
}

void Collider2D::OnEnable() {
    if (World2D* w = World2D::Get()) w->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (World2D* w = LiveWorld(*impl_)) w->RemoveCollider(this, true);
}

void Collider2D::MarkShapeChanged() { impl_->shapeDirty = true; }

void Collider2D::SetTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    MarkShapeChanged();
}

void Collider2D::SetOffset(Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) return;
    offset_ = value;
    MarkShapeChanged();
}

void Collider2D::SetDensity(float value) {
    if (!std::isfinite(value)) return;
    density_ = std::max(value, 0.0f);
    MarkShapeChanged();
}

void Collider2D::SetFriction(float value) {
    if (!std::isfinite(value)) return;
    friction_ = std::max(value, 0.0f);
    MarkShapeChanged();
}

void Collider2D::SetBounciness(float value) {
    if (!std::isfinite(value)) return;
    bounciness_ = std::clamp(value, 0.0f, 1.0f);
    MarkShapeChanged();
}

int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    World2D* w = LiveWorld(*impl_);
    if (!w) return nullptr;
    if (Physics2D::autoSyncTransforms || impl_->attachDirty) w->Sync();
    return impl_->rigidbody;
}

bool Collider2D::isSimulated() const {
    World2D* w = LiveWorld(*impl_);
    if (!w) return false;
    if (Physics2D::autoSyncTransforms || impl_->shapeDirty) w->Sync();
    return !impl_->fixtures.empty();
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    if (!isSimulated()) return false;
    for (b2Fixture* f : impl_->fixtures)
        if (f->TestPoint({p.x, p.y})) return true;
    return false;
}

Bounds Collider2D::bounds() const {
    Vector3 pos = transform()->position();
    if (!isSimulated()) return Bounds(pos, Vector3::zero());
    b2AABB box = impl_->fixtures.front()->GetAABB(0);
    for (b2Fixture* f : impl_->fixtures) box.Combine(f->GetAABB(0));
    b2Vec2 c = box.GetCenter(), e = box.GetExtents();
    return Bounds({c.x, c.y, pos.z}, {e.x * 2, e.y * 2, 0});
}

}  // namespace engine
