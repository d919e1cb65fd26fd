#pragma once
// RectTransform: the Transform of UI objects — a rectangle placed relative to the parent's rect.
//
//   anchorMin/anchorMax   where the rect's corners attach in the parent (normalised); equal
//                         anchors pin a point, different ones stretch with the parent
//   pivot                 the rect's own origin (normalised), what it rotates and scales about
//   anchoredPosition      the pivot's offset from the anchor point (the pivot-weighted point
//                         between the anchors)
//   sizeDelta             the rect's size minus the anchors' span
//   rect                  the resulting rectangle in local space: (-pivot * size, size)
//
// The local position follows from these and the parent's rect, and stays in sync: changing any
// of them — or the parent's rect, or the parent — moves this object and resizes its children's
// rects at once (an eager walk down the tree that stops where nothing changed). Moving the object
// through the Transform API (SetLocalPosition, SetPosition, tweens) moves anchoredPosition too.
// SetParent(p, false) keeps anchoredPosition and sizeDelta; SetParent(p, true) keeps the world
// position.
// Under a screen-space canvas, world space is screen pixels (bottom-left origin), so
// GetWorldCorners answers in the same coordinates as Input.
// Thread: main thread only. Ownership: like any Transform, owned by its GameObject.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class UIBehaviour;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    Vector2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vector2 offsetMax() const;  // upper-right corner relative to the upper-right anchor

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors 0..1 and zero offsets: fill the parent.
    void StretchToParent();

    const Rect& rect() const { return rect_; }
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    // The axis-aligned box around the world corners (screen pixels under a screen-space canvas).
    Rect worldRect() const;

    // Keeps the anchors and sets the rect's size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rect to one edge of the parent at `inset`, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    RectTransform* parentRectTransform() const;

protected:
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    // Recomputes rect and anchor point from the parent, keeping anchoredPosition; then the
    // children whose parent rect changed.
    void Recalculate();
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void NotifyDimensionsChanged();
    void NotifyParentChanged();
    void NotifyUIBehaviours(void (UIBehaviour::*hook)());

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Rect rect_{-50, -50, 100, 100};
    Vector2 appliedRef_;  // the anchor point the local position is currently measured from
};

// A new UI object (with a RectTransform) under `parent`.
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);

}  // namespace engine::ui
