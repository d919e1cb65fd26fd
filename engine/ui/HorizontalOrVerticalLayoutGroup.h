#pragma once
// HorizontalOrVerticalLayoutGroup: children in one row (horizontal) or one column (vertical),
// `spacing` apart, in sibling order (left to right, or top to bottom).
//   childControlWidth/Height       the group sets the children's sizes on that axis from their
//                                  layout sizes (else it only places them, keeping their size)
//   childForceExpandWidth/Height   children count as flexible (at least 1) on that axis, so
//                                  they share out any room left over
// Along the row each child gets between its minimum and preferred size (both scaled alike when
// there is less room than the preferred total), plus its share of the room beyond the
// preferred total by flexible weight; with no flexible child the row is placed by
// childAlignment. Across the row a controlled child fills the inner height when it is flexible,
// else takes its preferred height (never below its minimum).
// Thread: main thread only.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalculateSizes(int axis) override;

private:
    void GetChildSizes(RectTransform* child, int axis, bool control, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
    bool vertical_;
};

}  // namespace engine::ui
