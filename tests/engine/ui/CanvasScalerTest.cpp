// Scale factors for a 1920 x 1080 reference at several screens, and the canvas rect that
// follows (compared to 1e-3).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;
using Mode = CanvasScaler::ScreenMatchMode;

// With ratios w = screen width / 1920 and h = screen height / 1080, match 0 gives w and match 1
// gives h. Halfway is the geometric mean, not the average: for 2560 x 1080, w = 1.3333 and h = 1,
// so 0.5 gives sqrt(1.3333) = 1.1547. Expand takes the smaller ratio and Shrink the larger: 1024 x
// 768 has 0.5333 and 0.7111, so Expand gives 0.5333.
TEST(CanvasScalerMath, ScaleFactorForScreens) {
    const Vector2 ref{1920, 1080};
    struct Case {
        Vector2 screen;
        Mode mode;
        float match;
        float expected;
    } cases[] = {
        {{1920, 1080}, Mode::MatchWidthOrHeight, 0, 1.0f},
        {{960, 540}, Mode::MatchWidthOrHeight, 0.5f, 0.5f},
        {{2560, 1080}, Mode::MatchWidthOrHeight, 1, 1.0f},
        {{2560, 1080}, Mode::MatchWidthOrHeight, 0, 2560.0f / 1920.0f},
        {{2560, 1080}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(2560.0f / 1920.0f)},
        {{1080, 1920}, Mode::MatchWidthOrHeight, 1, 1920.0f / 1080.0f},
        {{1080, 1920}, Mode::MatchWidthOrHeight, 0, 1080.0f / 1920.0f},
        {{2560, 1080}, Mode::Expand, 0, 1.0f},
        {{2560, 1080}, Mode::Shrink, 0, 2560.0f / 1920.0f},
        {{1024, 768}, Mode::Expand, 0, 1024.0f / 1920.0f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(CanvasScaler::ComputeScaleFactor(c.screen, ref, c.mode, c.match), c.expected, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class CanvasScalerTest : public tumstest::EngineTest {};

TEST_F(CanvasScalerTest, CanvasRectSpansTheScreenInCanvasUnits) {
    Screen::SetSize(1280, 720);
    // A match of 1 follows the height alone, so the factor is 720 / 1080 = 0.6667. The canvas is
    // then 1280 / 0.6667 = 1920 units wide.
    GameObject* canvasGo = CreateCanvas("Canvas", {1920, 1080}, 1.0f);
    auto* canvas = canvasGo->GetComponent<Canvas>();
    auto* rt = static_cast<RectTransform*>(canvasGo->transform());
    EXPECT_NEAR(canvas->scaleFactor(), 720.0f / 1080.0f, 1e-5);
    EXPECT_NEAR(rt->rect().width, 1920, 1e-2);
    EXPECT_NEAR(rt->rect().height, 1080, 1e-2);
    // The local rect is in canvas units, whereas the world rect is in screen pixels and must cover
    // the screen from its origin.
    Rect onScreen = rt->worldRect();
    EXPECT_NEAR(onScreen.x, 0, 1e-3);
    EXPECT_NEAR(onScreen.y, 0, 1e-3);
    EXPECT_NEAR(onScreen.xMax(), 1280, 1e-2);
    EXPECT_NEAR(onScreen.yMax(), 720, 1e-2);

    // A child pinned 100 units inside the top-right corner follows a resize.
    GameObject* child = CreateUIObject("Corner", canvasGo->transform());
    auto* crt = static_cast<RectTransform*>(child->transform());
    // Both anchors sit on the parent's top-right corner, so the offset set below is measured from
    // there and the negative values point inward.
    crt->SetAnchors({1, 1}, {1, 1});
    crt->SetSizeDelta({0, 0});
    crt->SetAnchoredPosition({-100, -100});
    Screen::SetSize(2560, 1080);
    // Applies the new screen size to the canvases before the values are read again.
    Canvas::RefreshAll();
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5);
    EXPECT_NEAR(rt->rect().width, 2560, 1e-2);
    // The height is back at the reference, so the factor is 1 and units equal pixels: 2560 - 100 =
    // 2460, and 1080 - 100 = 980 with y running upward.
    EXPECT_NEAR(crt->position().x, 2460, 1e-2);
    EXPECT_NEAR(crt->position().y, 980, 1e-2);
}

TEST_F(CanvasScalerTest, WithoutAScalerCanvasUnitsArePixels) {
    Screen::SetSize(800, 600);
    GameObject* go = CreateUIObject("Plain");
    auto* canvas = go->AddComponent<Canvas>();
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_NEAR(static_cast<RectTransform*>(go->transform())->rect().width, 800, 1e-3);
    // A factor set by hand divides the screen size: 800 pixels at 2 pixels per unit leave 400
    // units.
    canvas->SetScaleFactor(2.0f);
    EXPECT_NEAR(static_cast<RectTransform*>(go->transform())->rect().width, 400, 1e-3);
}
