#pragma once
// ContentSizeFitter: sizes its own rect to what its content needs, per axis —
//   Unconstrained  leaves that axis alone
//   MinSize        the minimum size of the layout sources on its object
//   PreferredSize  their preferred size (a layout group's children, a text's natural size)
// Typical uses: a scroll view's content with a VerticalLayoutGroup grows with its rows; a label
// grows with its text. The size is set along the current anchors, so the pivot decides which
// way it grows. Applied in the layout pass before drawing (LayoutRebuilder.h).
// Thread: main thread only.
#include "engine/ui/LayoutController.h"

namespace engine::ui {

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    bool controlsOwnRect() const override { return true; }

protected:
    uint64_t LayoutSignature() const override;
};

}  // namespace engine::ui
