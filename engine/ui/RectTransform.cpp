/*
 * Turns anchors, pivot and size delta into a rect and a local position, and carries changes down
 * the tree. Setters that change the shape store their value and run Recalculate, which moves the
 * object, then notifies its components and its children if the rect changed. The anchored position
 * is not stored: it is the local position minus appliedRef_, so those two must be updated
 * together.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <memory>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

GameObject* CreateUIObject(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent, std::make_unique<RectTransform>());
}

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parent()); }

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

// With a parent rect from x = -100, 200 wide, anchors 0 and 1 and pivot 0.5, the weighted anchor
// is 0.5 and the point lies at x = 0.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = localPosition();
    return {lp.x - appliedRef_.x, lp.y - appliedRef_.y};
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

// With anchored position 0, size delta 100 and pivot 0.5 the offsets are -50 and 50.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_); }

void RectTransform::Recalculate() {
    const Rect pr = ParentRect();
    // Must be read before appliedRef_ changes, or the offset would be measured from the new anchor
    // point and the object would not follow its parent.
    const Vector2 anchored = anchoredPosition();
    Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    Vector2 ref = AnchorReference(pr);
    // Comes before the early return below, because the anchor point can move while the rect itself
    // keeps its size.
    if (!(ref.x == appliedRef_.x && ref.y == appliedRef_.y)) {
        appliedRef_ = ref;
        SetLocalPosition({ref.x + anchored.x, ref.y + anchored.y, localPosition().z});
    }
    // Ends the walk: children depend on this rect alone, so an equal rect leaves nothing for them
    // to do.
    if (r == rect_) return;
    rect_ = r;
    NotifyDimensionsChanged();
    // Children measure from this rect: their anchor points and stretched sizes follow it.
    auto kids = children();
    for (Transform* c : kids)
        if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->Recalculate();
}

void RectTransform::NotifyUIBehaviours(void (UIBehaviour::*hook)()) {
    if (!gameObject()) return;
    // By index: a hook may add components (a layout group adding its helpers).
    auto& comps = gameObject()->components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (auto* ui = dynamic_cast<UIBehaviour*>(comps[i].get()); ui && !ui->IsDestroyPending()) (ui->*hook)();
}

void RectTransform::NotifyDimensionsChanged() { NotifyUIBehaviours(&UIBehaviour::OnRectTransformDimensionsChange); }

// Descendants are told too, since a move higher up changes their chain of ancestors as well.
void RectTransform::NotifyParentChanged() {
    NotifyUIBehaviours(&UIBehaviour::OnTransformParentChanged);
    auto kids = children();
    for (Transform* c : kids)
        if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->NotifyParentChanged();
}

void RectTransform::OnParentChanged() {
    // Otherwise appliedRef_ still holds the old parent's anchor point, so Recalculate reads the
    // old anchored position and applies it under the new parent.
    if (parentChangeKeptWorld()) {
        // The world position stayed; re-measure the same local position from the new anchor point.
        appliedRef_ = AnchorReference(ParentRect());
    }
    Recalculate();
    NotifyParentChanged();
}

void RectTransform::OnChildrenChanged() { NotifyUIBehaviours(&UIBehaviour::OnTransformChildrenChanged); }

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Recalculate();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Recalculate();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Recalculate();
}

void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Recalculate();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Recalculate();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    SetLocalPosition({appliedRef_.x + v.x, appliedRef_.y + v.y, localPosition().z});
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SetLocalPosition({appliedRef_.x + v.x, appliedRef_.y + v.y, v.z});
}

// Moves the lower-left corner and leaves the upper-right one. From anchored 0, size delta 100 and
// pivot 0.5, raising the offset from -50 to -30 gives size delta 80 and anchored 10, so offsetMax
// stays 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, Vector2::one() - pivot_));
    Recalculate();
}

// The mirror case: the position shifts by the pivot's share of the change, which keeps offsetMin.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition() + Mul(offset, pivot_));
    Recalculate();
}

// Sets the fields directly, so that the tree is walked once and not once per setter.
void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    SetAnchoredPosition({0, 0});
    Recalculate();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect& r = rect_;
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(out[i]);
}

// Takes the extremes of all four corners, because a rotated or mirrored rect can have any corner
// lowest or leftmost.
Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// In a parent 400 wide with anchors 0 and 1, a size of 300 needs a size delta of -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    Recalculate();
}

// Changes one axis and leaves the other. For the top edge with inset 10, size 50 and pivot 0.5 the
// pivot lands at -10 - 25 = -35 below the edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 pos = anchoredPosition();
    if (vertical) {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        pos.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    } else {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        pos.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    }
    // Moves the anchor point to the edge first; the position set next is measured from there.
    Recalculate();
    SetAnchoredPosition(pos);
}

}  // namespace engine::ui
