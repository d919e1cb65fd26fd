#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Sets `out` only when it returns true.
bool TakesPart(const Transform* t, RectTransform*& out) {
    auto* rt = dynamic_cast<RectTransform*>(const_cast<Transform*>(t));
    if (!rt) return false;
    const GameObject* go = rt->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyPending() || LayoutUtility::IgnoresLayout(*go)) return false;
    out = rt;
    return true;
}
}  // namespace

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    for (Transform* t : transform()->children()) {
        RectTransform* rt = nullptr;
        if (TakesPart(t, rt)) rectChildren_.push_back(rt);
    }
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    // The vertical step reuses the list gathered in the horizontal one, so axis 0 must run first
    // or axis 1 works on old children.
    if (axis == 0) CollectChildren();
    CalculateSizes(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    // The anchor values form a 3 by 3 grid, row by row: value 5 is column 2, row 1, giving 1
    // across and 0.5 down.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const Rect& r = rectTransform()->rect();
    const float available = axis == 0 ? r.width : r.height;
    const float surplus = available - required;
    // A 300 wide rect with 10 padding on both sides and 200 of content has 80 to spare; centred,
    // the content starts at 10 + 40 = 50. When content is too large the surplus is negative, and
    // centring lets it overflow both ends equally.
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    const Vector2 sd = child->sizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? sd.x : sd.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

uint64_t LayoutGroup::LayoutSignature() const {
    uint64_t h = 1469598103934665603ull;
    size_t slot = 0;
    for (Transform* t : transform()->children()) {
        const GameObject* go = t->gameObject();
        h = Mix(h, reinterpret_cast<uintptr_t>(t));
        h = Mix(h, go->activeSelf() ? 5 : 6);
        h = MixSources(h, slot++, *go);
    }
    return h;
}

}  // namespace engine::ui
