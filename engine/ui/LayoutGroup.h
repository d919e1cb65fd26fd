#pragma once
// LayoutGroup: the base of components that place and size their children's rects —
// HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup. Children that take part are the
// active RectTransform children without an ignoreLayout LayoutElement, in sibling order.
//   padding         space kept free inside the group's rect (may be negative)
//   childAlignment  where the children sit when they need less room than the rect has
// The group also reports what its children need (total minimum, preferred and flexible sizes)
// to a group or fitter above it (LayoutUtility.h).
// Layout happens in the layout pass before drawing (LayoutRebuilder.h), not when a field is set.
// Thread: main thread only.
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/LayoutController.h"

namespace engine::ui {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float totalMinSize(int axis) const { return totalMin_[axis]; }
    float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // The children laid out by the last pass.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void CalculateLayoutInput(int axis) override;

protected:
    // Collects the taking-part children (before the horizontal sizes are computed).
    void CollectChildren();
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // 0 at the start (left or top) of the axis, 0.5 centred, 1 at the end.
    float GetAlignmentOnAxis(int axis) const;
    // Where content `requiredSpaceWithoutPadding` long starts so that it sits as aligned.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child `pos` from the left (axis 0) or top (axis 1) edge, optionally sizing it.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    virtual void CalculateSizes(int axis) = 0;

    uint64_t LayoutSignature() const override;

    std::vector<RectTransform*> rectChildren_;

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine::ui
