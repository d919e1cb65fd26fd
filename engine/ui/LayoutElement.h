#pragma once
// LayoutElement: overrides the sizes its object reports to the layout group above it.
//   minWidth/minHeight             the group never gives it less (when it controls the size)
//   preferredWidth/preferredHeight what it gets when there is room
//   flexibleWidth/flexibleHeight   its share (relative weight) of the space left over
// A value below 0 means "not set": the object's other layout sources answer (a nested layout
// group, a graphic's natural size), and 0 when none does. Set values win over those sources.
// `ignoreLayout` takes the object out of its parent's layout altogether.
// Fields may be changed at any time: the layout pass notices and lays out again before the
// next drawing (LayoutRebuilder.h).
// Thread: main thread only.
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class LayoutElement : public UIBehaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    // Axis 0 horizontal, 1 vertical.
    float minSize(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexibleSize(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void MarkParentLayout();
};

}  // namespace engine::ui
