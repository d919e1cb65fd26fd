#pragma once
// UIControl::Scroller: a set of full-screen pages that page downwards. A press of the primary
// pointer in the top tenth of the screen starts a move to the "top item": the last page whose
// anchored y is above 0 (a page waiting above the screen). Each frame that page moves toward
// (0, 0) and every other page toward (0, -screen height), each by clamp(scrollSpeed x frame time,
// 0, 1) of the remaining way; once the top item is within 0.1 of (0, 0) it snaps there and
// "ScrollDone" is logged. Pages that have been pushed down to minus the screen height (within
// 0.1) are then put back at plus the screen height, so the set pages round.
// The screen height is measured in the pages' canvas units (the screen's pixels divided by the
// canvas scale), since anchored positions are canvas units.
// Thread: main thread only.
#include <vector>

#include "app/shell/UIControl.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace app {

class UIControl::Scroller : public engine::Behaviour {
public:
    struct ScrollItem {
        engine::Ref<engine::ui::RectTransform> rectTransform;
    };

    static constexpr float kDoneDistance = 0.1f;
    static constexpr float kTopBand = 0.9f;  // presses above this share of the screen height

    std::vector<ScrollItem> scrollableItems;
    float scrollSpeed = 200.0f;

    bool isMoving() const { return moving_; }
    // The item a press would bring in, or -1 when none waits above the screen.
    int TopItem() const;
    // Screen height in the pages' canvas units.
    float ScreenHeight() const;

    void Update() override;

private:
    void StepMove();
    void FinishMove();

    bool moving_ = false;
    int target_ = -1;
};

}  // namespace app
