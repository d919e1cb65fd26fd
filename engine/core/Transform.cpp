#include "engine/core/Transform.h"

#include "engine/core/Hierarchy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::~Transform() {
    // The World detaches children before destroying; this only guards a lone transform.
    if (parent_) parent_->RemoveChild(this);
    for (Transform* c : children_) c->parent_ = nullptr;
}

void Transform::MarkDirty() {
    // Stopping here is right because a dirty transform has only dirty descendants: rebuilding a
    // child's matrix rebuilds its parent's first.
    if (worldDirty_) return;  // everything below is already dirty
    worldDirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    worldDirty_ = false;  // force the walk so children hear of it
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    localEuler_ = localRotation_.eulerAngles();
    worldDirty_ = false;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    // The angles are kept as given rather than read back from the quaternion, so setting 370
    // degrees reads back as 370.
    localEuler_ = e;
    localRotation_ = Quaternion::Euler(e);
    worldDirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    worldDirty_ = false;
    MarkDirty();
}

void Transform::RecomputeWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) RecomputeWorld();
    return world_;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Ancestors multiply from the left, giving grandparent * parent * local.
    for (Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // A per-axis product that leaves out rotations between levels: local (3,1,1) under a parent of
    // (2,1,1) gives (6,1,1).
    for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    if (worldSpace) {
        SetPosition(position() + delta);
    } else {
        // The offset is rotated but not scaled, so it is a world-space length along the object's
        // own axes.
        SetPosition(position() + rotation() * delta);
    }
}

void Transform::Rotate(Vector3 eulerDegrees) {
    SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    Hierarchy::Changed();
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->OnChildrenChanged();
    }
    if (worldPositionStays) {
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        localRotation_ = parent_ ? (parent_->rotation().inverse() * wr).normalized() : wr;
        localEuler_ = localRotation_.eulerAngles();
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    }
    worldDirty_ = false;
    MarkDirty();
    if (gameObject() && World::Exists()) World::Get().SetParentActivation(gameObject());
    parentChangeKeptWorld_ = worldPositionStays;
    OnParentChanged();
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    Hierarchy::Changed();
    OnChildrenChanged();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const auto old = std::find(sib.begin(), sib.end(), this) - sib.begin();
    sib.erase(sib.begin() + old);
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    if (index != old) Hierarchy::Changed();
    parent_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first match at each level and never backtracks: with two children named A,
        // "A/B" looks only below the first. An empty path returns this transform.
        for (Transform* c : cur->children_)
            if (c->gameObject() && !c->gameObject()->IsDestroyPending() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop needs its own copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr);
}

}  // namespace engine
