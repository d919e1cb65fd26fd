#pragma once
// Transform: position, rotation (Euler degrees or a quaternion) and scale, local to the parent,
// and the object's place among its siblings. World values are derived from the parent chain and
// cached until something above changes.
// Thread: main thread only. Ownership: the GameObject owns its Transform; parent and children are
// structural links kept consistent by the engine (a destroyed child leaves its parent's list).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees);
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // A child by name, or a path of names "A/B/C" below this transform.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Hooks for derived transforms (RectTransform) when the hierarchy changes.
    // During OnParentChanged, parentChangeKeptWorld() tells whether SetParent kept the world pose.
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}

protected:
    void MarkDirty();
    bool worldDirty() const { return worldDirty_; }
    bool parentChangeKeptWorld() const { return parentChangeKeptWorld_; }

private:
    friend class World;
    void RemoveChild(Transform* child);
    void RecomputeWorld() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 world_;
    mutable bool worldDirty_ = true;
    bool parentChangeKeptWorld_ = false;
};

}  // namespace engine
