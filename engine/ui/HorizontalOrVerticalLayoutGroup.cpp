/*
 * Lays children out in a line, with one code path for rows and columns. CalculateSizes combines
 * the children's sizes into totals for an axis, and SetLayout later uses those totals to share out
 * the actual size, so it must run after CalculateSizes for that axis. Both get child sizes from
 * GetChildSizes, which keeps the totals and the placement in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child whose size is not controlled counts with its current size as both minimum and
    // preferred, so it is only positioned. Forced expansion can still widen its slot, though not
    // the child itself.
    if (!control) {
        const Vector2 sd = child->sizeDelta();
        min = axis == 0 ? sd.x : sd.y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(*child, axis);
        preferred = LayoutUtility::GetPreferredSize(*child, axis);
        flexible = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // True for a row's height and a column's width, where children share the space instead of
    // adding up.
    const bool alongOtherAxis = vertical_ != (axis == 1);
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after every child, one too many: three children of 50 with spacing 10
    // sum to 180, less 10 makes 170. An empty group has no gap to remove.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // A child's minimum may exceed its preferred size, and the total must not prefer less than it
    // needs.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const Rect& r = rectTransform()->rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = vertical_ != (axis == 1);

    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : rectChildren_) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // With 200 inside the padding, a child with minimum 20 and preferred 80 gets 80, or
            // the full 200 if it is flexible. With only 10 available it keeps its minimum of 20
            // and sticks out.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const Vector2 sd = child->sizeDelta();
                const float offsetInCell = (required - (axis == 0 ? sd.x : sd.y)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    // The preferred total already includes padding and gaps. Space beyond it goes to flexible
    // children by weight, so 100 spare over a total weight of 2 adds 50 per unit. If nothing is
    // flexible, the block keeps its size and is moved by alignment instead.
    const float surplus = size - totalPreferredSize(axis);
    if (surplus > 0) {
        if (totalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, totalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            itemFlexibleMultiplier = surplus / totalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Below the preferred total, every child shrinks by the same fraction. With totals of 100 and
    // 300 and a size of 200 the factor is 0.5, so a child ranging from 20 to 60 gets 40. Below the
    // minimum total the factor is 0 and the children overflow. The check above avoids dividing by
    // zero.
    if (totalMinSize(axis) != totalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - totalMinSize(axis)) / (totalPreferredSize(axis) - totalMinSize(axis)));
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const Vector2 sd = child->sizeDelta();
            // The child keeps its own size and is aligned inside its slot: a 60 wide child centred
            // in a slot of 100 moves by 20.
            const float offsetInCell = (childSize - (axis == 0 ? sd.x : sd.y)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep the
        // spacing that the totals assumed.
        pos += childSize + spacing;
    }
}

}  // namespace engine::ui
