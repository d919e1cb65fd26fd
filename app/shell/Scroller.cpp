/*
 * Pages a set of rects by bringing one to the origin and sending the rest below the screen. Update
 * picks the target through TopItem, StepMove shifts the pages each frame, and FinishMove snaps
 * them and ends the move. target_ means something only while moving_ is true, and FinishMove
 * resets both together.
 */
#include "app/shell/Scroller.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace app {

using Scroller = UIControl::Scroller;

int Scroller::TopItem() const {
    int top = -1;
    for (size_t i = 0; i < scrollableItems.size(); ++i) {
        const auto& rt = scrollableItems[i].rectTransform;
        // No break here: the highest index wins when several pages wait above.
        if (rt && rt->anchoredPosition().y > 0.0f) top = static_cast<int>(i);
    }
    return top;
}

float Scroller::ScreenHeight() const {
    float scale = 1.0f;
    for (const auto& item : scrollableItems)
        if (item.rectTransform)
            if (auto* canvas = item.rectTransform->gameObject()->GetComponentInParent<ui::Canvas>()) {
                // The first canvas found stands for all pages: 1920 pixels at scale 2 give 960
                // units. Without a canvas, or with a scale of 0, pixels are used as they are.
                scale = canvas->scaleFactor();
                break;
            }
    return scale > 0.0f ? static_cast<float>(Screen::height) / scale : static_cast<float>(Screen::height);
}

void Scroller::Update() {
    if (Input::GetMouseButtonDown(0) && Input::mousePosition().y > kTopBand * static_cast<float>(Screen::height)) {
        if (int top = TopItem(); top >= 0) {
            target_ = top;
            moving_ = true;
        }
    }
    if (moving_) StepMove();
}

void Scroller::StepMove() {
    const float height = ScreenHeight();
    // At the default speed of 200, a frame of 1/60 s gives 3.33, clamped to 1, so the pages arrive
    // in one step; only frames shorter than 1/200 s leave a remainder.
    const float step = Mathf::Clamp01(scrollSpeed * Time::deltaTime);
    for (size_t i = 0; i < scrollableItems.size(); ++i) {
        auto* rt = scrollableItems[i].rectTransform.get();
        if (!rt) continue;
        Vector2 goal = static_cast<int>(i) == target_ ? Vector2{0, 0} : Vector2{0, -height};
        rt->SetAnchoredPosition(Vector2::LerpUnclamped(rt->anchoredPosition(), goal, step));
    }
    auto* top = target_ >= 0 && target_ < static_cast<int>(scrollableItems.size())
                    ? scrollableItems[static_cast<size_t>(target_)].rectTransform.get()
                    : nullptr;
    // A missing target also ends the move, which could otherwise never reach its goal.
    if (!top || Vector2::Distance(top->anchoredPosition(), {0, 0}) <= kDoneDistance) FinishMove();
}

void Scroller::FinishMove() {
    const float height = ScreenHeight();
    for (size_t i = 0; i < scrollableItems.size(); ++i) {
        auto* rt = scrollableItems[i].rectTransform.get();
        if (!rt) continue;
        // At height 1000, a page at -999.95 wraps to 1000, while one at -400 stays there.
        if (static_cast<int>(i) == target_)
            rt->SetAnchoredPosition({0, 0});
        else if (rt->anchoredPosition().y <= -height + kDoneDistance)
            rt->SetAnchoredPosition({0, height});
    }
    moving_ = false;
    target_ = -1;
    Debug::Log("ScrollDone");
}

}  // namespace app
