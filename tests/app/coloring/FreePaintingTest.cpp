// Free painting's controller on the real "FreePainting" scene: the layout for each screen shape,
// which colour a tool paints with, strokes that cross the controls, and the sticker buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/coloring/Paint_Program1.h"
#include "app/coloring/StickerButton.h"
#include "engine/core/Find.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/coloring/ColoringFixture.h"

using namespace engine;

namespace coloringtest {
namespace {

Rgba8 Pixel(Color c) {
    const Color32 p = c.ToColor32();
    return {p.r, p.g, p.b, p.a};
}

bool AllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const auto& go : objects) {
        if (!go || go->activeSelf() != active) return false;
    }
    return !objects.empty();
}

class FreePaintingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Open(app::kFreePaintingScene);
        program = FindObjectOfType<app::Paint_Program1>();
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(program->canvas);
    }
    // The middle of the sheet on the screen.
    Vector2 Sheet(float dx = 0, float dy = 0) const {
        const Vector3 c = program->canvas->transform()->position();
        return ScreenOf(c) + Vector2{dx, dy};
    }

    app::Paint_Program1* program = nullptr;
};

// Which objects and which layout each screen shape gets, and when the frame becomes square.
TEST_F(FreePaintingTest, LayoutFollowsTheScreensShape) {
    enum Shown { Regular, Wide, ExtraWide };
    struct Case {
        const char* name;
        int width, height;
        Shown shown;
        app::LayoutType layout;
        bool squareFrame;
    };
    const Case cases[] = {
        {"4:3 tablet (1.33)", 1440, 1080, Regular, app::LayoutType::Tablet, false},
        {"16:10 (1.6)", 1728, 1080, Wide, app::LayoutType::Phone, false},
        {"1.65", 1782, 1080, Wide, app::LayoutType::Phone, true},
        {"1.69", 1825, 1080, Wide, app::LayoutType::Phone, true},
        {"16:9 phone (1.78)", 1920, 1080, Wide, app::LayoutType::Phone, false},
        {"19.5:9 phone (2.17)", 2340, 1080, ExtraWide, app::LayoutType::Phone, false},
        {"2.0", 2160, 1080, ExtraWide, app::LayoutType::Phone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program->paintFrame->SetSizeDelta({1000, 750});
        Screen::SetSize(c.width, c.height);
        program->UpdateScreenOffset();
        EXPECT_TRUE(AllActive(program->regularObjects, c.shown == Regular));
        EXPECT_TRUE(AllActive(program->wideObjects, c.shown == Wide));
        EXPECT_TRUE(AllActive(program->extraWideObjects, c.shown == ExtraWide));
        EXPECT_EQ(program->layout, c.layout);
        EXPECT_EQ(program->tabletLayout->activeSelf(), c.layout == app::LayoutType::Tablet);
        EXPECT_EQ(program->phoneLayout->activeSelf(), c.layout == app::LayoutType::Phone);
        const Vector2 size = program->paintFrame->sizeDelta();
        if (c.squareFrame) {
            EXPECT_EQ(size, (Vector2{742, 742}));
        } else {
            EXPECT_EQ(size, (Vector2{1000, 750}));
        }
    }
}

// Exactly 1.4 and exactly 1.8 leave whatever was there before, also through a template change
// and a clearing (which arrange the layout again).
TEST_F(FreePaintingTest, ExactlyOnePointFourOrOnePointEightChangesNothing) {
    struct Case {
        const char* name;
        int beforeWidth;  // at a height of 1080
        int width;
        bool regularBefore, extraWideBefore;
    };
    const Case cases[] = {
        {"1.4 after a tablet", 1440, 1512, true, false},
        {"1.4 after an extra-wide phone", 2340, 1512, false, true},
        {"1.8 after a tablet", 1440, 1944, true, false},
        {"1.8 after an extra-wide phone", 2340, 1944, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.beforeWidth, 1080);
        program->UpdateScreenOffset();
        const app::LayoutType before = program->layout;
        program->paintFrame->SetSizeDelta({1000, 750});
        Screen::SetSize(c.width, 1080);
        program->UpdateScreenOffset();
        program->SetTemplate(0);
        program->ClearCanvas();
        EXPECT_EQ(program->layout, before);
        EXPECT_TRUE(AllActive(program->regularObjects, c.regularBefore));
        EXPECT_TRUE(AllActive(program->extraWideObjects, c.extraWideBefore));
        EXPECT_TRUE(AllActive(program->wideObjects, false));
        EXPECT_EQ(program->paintFrame->sizeDelta(), (Vector2{1000, 750}));
    }
}

// The pen in red, then the crayon: the crayon paints with its own icon's colour (the starting
// blue), on the line and on the sheet, not with the pen's red.
TEST_F(FreePaintingTest, CrayonAfterPenPaintsWithTheCrayonsColour) {
    const Color start = program->colors[6]->color;
    TapControl("PenTool");
    TapControl("Color_2");
    const Color red = program->colors[2]->color;
    ASSERT_EQ(program->penTool->color, red);
    ASSERT_EQ(program->canvas->color(), Pixel(red));
    TapControl("CrayonTool");
    EXPECT_EQ(program->currentPaintTool, app::Paint_Tool::Crayon);
    EXPECT_EQ(program->crayonTool->color, start);
    EXPECT_EQ(program->canvas->color(), Pixel(start));
    EXPECT_EQ(program->penTool->color, red);  // the pen keeps its own

    Drag(Sheet(-200, 0), Sheet(200, 0), 16);
    Frames(2);
    const Image& paint = program->canvas->paint();
    int painted = 0, bluish = 0;
    for (float dx = -150; dx <= 150; dx += 10) {
        const Vector3 w = Camera::main()->ScreenToWorldPoint({Sheet(dx, 0).x, Sheet(dx, 0).y, 0});
        const Vector2 px = program->canvas->PixelAt({w.x, w.y});
        for (int oy = -4; oy <= 4; ++oy) {
            const Rgba8 p = paint.GetPixel(static_cast<int>(px.x), static_cast<int>(px.y) + oy);
            if (p.a == 0 || (p.r > 240 && p.g > 240 && p.b > 240)) continue;
            ++painted;
            if (p.b > p.r) ++bluish;
        }
    }
    EXPECT_GT(painted, 20);
    EXPECT_EQ(bluish, painted) << "the crayon stroke has pixels of another colour";
}

// A stroke from the sheet that ends over a colour button does not choose that colour; the
// controls take touches again after it, and a tap on the same button does choose it.
TEST_F(FreePaintingTest, AStrokeEndingOverAColourButtonDoesNotPickIt) {
    const Color start = program->currentColor;
    const Color red = program->colors[2]->color;
    ASSERT_NE(start, red);
    const Vector2 button = CentreOf("Color_2");
    Press(Sheet());
    EXPECT_TRUE(program->controlsBlocked());
    for (int i = 1; i <= 12; ++i) MoveTo(Sheet() + (button - Sheet()) * (static_cast<float>(i) / 12.0f));
    Release(button);
    Frames(2);
    EXPECT_EQ(program->currentColor, start);
    EXPECT_EQ(program->canvas->color(), Pixel(start));
    EXPECT_FALSE(program->controlsBlocked());

    TapControl("Color_2");
    EXPECT_EQ(program->currentColor, red);
}

// A sticker button's number is the digits after the last "_" of its name; anything else is no
// number, and such a button selects nothing.
TEST(StickerButtonName, NumberFromName) {
    struct Case {
        const char* name;
        int number;
    };
    const Case cases[] = {{"Sticker_3", 3},   {"Sticker_0", 0},   {"Sticker_12", 12},  {"My_Sticker_7", 7},
                          {"Sticker", -1},    {"Sticker_", -1},   {"Sticker_x", -1},   {"Sticker_3a", -1},
                          {"Sticker_-2", -1}, {"Sticker_ 4", -1}, {"", -1},            {"_5", 5},
                          {"Sticker_99999999999", -1}};
    for (const Case& c : cases) EXPECT_EQ(app::StickerButton::NumberFromName(c.name), c.number) << '"' << c.name << '"';
}

// In the scene: the button named Sticker_3 selects the fourth icon (enlarged), and choosing
// another puts it back to its size.
TEST_F(FreePaintingTest, StickerButtonSelectsTheIconItsNameNumbers) {
    ASSERT_GT(program->stickersIcons.size(), 4u);
    TapControl("StickerTool");
    Frames(2);
    auto* three = GameObject::Find("Sticker_3")->GetComponent<app::StickerButton>();
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->buttonNumber, 3);
    TapControl("Sticker_3");
    EXPECT_EQ(program->lastStickerIcon.get(), program->stickersIcons[3].get());
    TapControl("Sticker_1");
    EXPECT_EQ(program->lastStickerIcon.get(), program->stickersIcons[1].get());
    EXPECT_EQ(program->stickersIcons[3]->localScale(), program->stickerBaseScale());
}

}  // namespace
}  // namespace coloringtest
