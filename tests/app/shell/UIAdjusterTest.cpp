// Wide-screen placement by the whole-number aspect.
#include "app/shell/UIAdjuster.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/shell/ShellFixture.h"

using app::UIAdjuster;
using engine::Screen;
using engine::Vector2;

namespace {

class UIAdjusterTest : public shelltest::ShellTest {
protected:
    // Builds one element at kInitial under a canvas of its own. The adjuster's fields are filled
    // in before any frame runs, so its first update already has the limit and the target. Callers
    // set the screen size first and run the frame themselves.
    UIAdjuster* Make() {
        auto* canvas = engine::ui::CreateCanvas("Canvas")->transform();
        auto* go = engine::ui::CreateUIObject("Element", canvas);
        static_cast<engine::ui::RectTransform*>(go->transform())->SetAnchoredPosition(kInitial);
        auto* adjuster = go->AddComponent<UIAdjuster>();
        // The limit is held against the whole-number aspect. An aspect of 2 is over 1.5 and moves
        // the element; 1 is not. 1920x1080 therefore stays put, although its true ratio of 1.78 is
        // over the limit.
        adjuster->adjustIfOver = 1.5f;
        adjuster->adjustedAnchoredPostion = kAdjusted;
        return adjuster;
    }
    static Vector2 At(UIAdjuster* a) { return a->rectTransform->anchoredPosition(); }
    static constexpr Vector2 kInitial{-800, 400};
    static constexpr Vector2 kAdjusted{-700, 400};
};

TEST_F(UIAdjusterTest, SitsByTheWholeNumberAspect) {
    struct Case {
        int width, height;
        int aspect;
        Vector2 expected;
    };
    const Case cases[] = {
        {2160, 1080, 2, kAdjusted},  // 2:1 phone
        {1440, 1080, 1, kInitial},   // 4:3 tablet
        {1920, 1080, 1, kInitial},   // 16:9: 1.78 counts as 1
        {2340, 1080, 2, kAdjusted},  // 19.5:9
        {1920, 0, 0, kInitial},      // no height yet
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        UIAdjuster* adjuster = Make();
        Frame();
        EXPECT_EQ(adjuster->currentAspect, c.aspect) << c.width << "x" << c.height;
        EXPECT_EQ(At(adjuster), c.expected) << c.width << "x" << c.height;
        // Destroying the root takes the canvas along with the element, and the frame after it lets
        // the removal finish before the next size is tried.
        engine::Object::Destroy(adjuster->gameObject()->transform()->root()->gameObject());
        Frame();
    }
}

TEST_F(UIAdjusterTest, FollowsAResize) {
    Screen::SetSize(2160, 1080);
    UIAdjuster* adjuster = Make();
    Frame();
    EXPECT_EQ(At(adjuster), kAdjusted);
    // The same adjuster goes from aspect 2 to 1. It was never told kInitial, so it must have
    // remembered where the element stood before moving it.
    Screen::SetSize(1440, 1080);
    Frame();
    EXPECT_EQ(At(adjuster), kInitial);
    EXPECT_EQ(adjuster->lastAspect, 1);
}

}  // namespace
