// UI drawn by the real frame loop into a 320 x 240 offscreen screen (black where nothing is
// drawn). Axis-aligned edges are exact; filled areas of radial fills are compared within 3 % of
// the rect's area; colours within 3 per channel unless stated.
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace tumstest;

namespace {

// An empty subclass gives these tests a suite name of their own; UITest still opens and shuts the
// offscreen screen around each of them.
class UIRenderTest : public UITest {};

// Plain white stays white however it is stretched or smoothed, so the size given here does not
// show in the results.
std::shared_ptr<Sprite> WhiteSprite(int w, int h) {
    return Sprite::Create(Texture2D::Create(engine::Image(w, h, kWhite)), {}, {}, 100.0f);
}

}  // namespace

TEST_F(UIRenderTest, SolidImageLandsOnItsRect) {
    GameObject* canvas = MakeCanvas();
    MakeImage("Box", canvas, 20, 30, 40, 20, Color::red());
    engine::Image img = DrawFrame();
    // A count alone would accept a box of the right size in the wrong place, so corners are probed
    // too. Starting at x 20 and 40 wide, the box covers 20..59: column 59 is the last red one, 60
    // the first black one.
    EXPECT_EQ(CountNear(img, kRed), 40 * 20);
    EXPECT_TRUE(Near(At(img, 20, 30), kRed));
    EXPECT_TRUE(Near(At(img, 59, 49), kRed));
    EXPECT_TRUE(Near(At(img, 19, 30), kBlack));
    EXPECT_TRUE(Near(At(img, 60, 49), kBlack));
    EXPECT_TRUE(Near(At(img, 20, 50), kBlack));
}

TEST_F(UIRenderTest, ScaledCanvasPlacesCanvasUnitsOnPixels) {
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // 320 / 640 and 240 / 480 are both 0.5, so the scale is the same whichever side the scaler
    // goes by.
    scaler->referenceResolution = {640, 480};
    auto* sprited = MakeImage("Sprite", canvas, 40, 60, 80, 40, Color::white());
    sprited->sprite = WhiteSprite(8, 8);
    engine::Image img = DrawFrame();
    // Scale 0.5: (40, 60) 80 x 40 canvas units are (20, 30) 40 x 20 pixels.
    EXPECT_EQ(CountNear(img, kWhite), 40 * 20);
    EXPECT_TRUE(Near(At(img, 20, 30), kWhite));
    EXPECT_TRUE(Near(At(img, 59, 49), kWhite));
}

TEST_F(UIRenderTest, HierarchyOrderGroupsAndActivity) {
    GameObject* canvas = MakeCanvas();
    MakeImage("Under", canvas, 0, 0, 100, 100, Color::red());
    ui::Image* over = MakeImage("Over", canvas, 50, 50, 100, 100, Color::green());
    EXPECT_TRUE(Near(At(DrawFrame(), 75, 75), kGreen)) << "a later sibling is on top";

    auto* group = over->gameObject()->AddComponent<CanvasGroup>();
    // Half green over opaque red: red keeps 255 x 0.5 and green adds 255 x 0.5, about 128 for
    // both.
    group->alpha = 0.5f;
    Rgba8 mixed = At(DrawFrame(), 75, 75);
    EXPECT_NEAR(mixed.r, 128, 3);
    EXPECT_NEAR(mixed.g, 128, 3);

    group->alpha = 0;
    EXPECT_TRUE(Near(At(DrawFrame(), 75, 75), kRed)) << "a group at alpha 0 hides its subtree";
    // Alpha goes back to 1 before the object is switched off. Otherwise the red below would show
    // because of the group, and the last check would prove nothing about SetActive.
    group->alpha = 1;
    over->gameObject()->SetActive(false);
    EXPECT_TRUE(Near(At(DrawFrame(), 75, 75), kRed)) << "inactive objects are not drawn";
}

TEST_F(UIRenderTest, CanvasesDrawBySortingOrder) {
    GameObject* front = MakeCanvas("Front", 5);
    MakeImage("FrontBox", front, 0, 0, 50, 50, Color::green());
    GameObject* back = MakeCanvas("Back", 0);  // enabled later, but sorted below
    MakeImage("BackBox", back, 0, 0, 50, 50, Color::red());
    EXPECT_TRUE(Near(At(DrawFrame(), 10, 10), kGreen));
    // Going from 0 to 10 puts this canvas over the front one at 5. The new value has to count on
    // the next frame, with neither canvas enabled again.
    back->GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_TRUE(Near(At(DrawFrame(), 10, 10), kRed));
}

TEST_F(UIRenderTest, HorizontalAndVerticalFillCoverTheirShare) {
    GameObject* canvas = MakeCanvas();
    ui::Image* img = MakeImage("Bar", canvas, 10, 10, 200, 40, Color::white());
    img->sprite = WhiteSprite(64, 64);
    img->type = ui::Image::Type::Filled;
    struct Case {
        ui::Image::FillMethod method;
        int origin;
        float amount;
        // Pixels the fill should cover on a bar spanning x 10..209 and y 10..49. A quarter from
        // origin 0 is 200 x 0.25 = 50 columns, x 10..59, so 12 is inside and 70 outside; from
        // origin 1 it sits at the right end, x 160..209. Half a vertical fill is the lower 20
        // rows, y 10..29.
        int covered;
        Vector2 inside, outside;
    } cases[] = {
        {ui::Image::FillMethod::Horizontal, 0, 0.25f, 50 * 40, {12, 30}, {70, 30}},
        {ui::Image::FillMethod::Horizontal, 0, 0.5f, 100 * 40, {105, 30}, {115, 30}},
        {ui::Image::FillMethod::Horizontal, 1, 0.25f, 50 * 40, {205, 30}, {150, 30}},
        {ui::Image::FillMethod::Vertical, 0, 0.5f, 200 * 20, {100, 12}, {100, 45}},
        {ui::Image::FillMethod::Horizontal, 0, 1.0f, 200 * 40, {205, 45}, {215, 30}},
        {ui::Image::FillMethod::Horizontal, 0, 0.0f, 0, {0, 0}, {12, 30}},
    };
    // One image serves all the cases, so method, origin and amount are set every time; a field
    // left out would carry over from the case before.
    for (auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        engine::Image shot = DrawFrame();
        int covered = CountNear(shot, kWhite, 8);
        // A horizontal fill may be off by one column of 40 pixels. A row in the vertical case is
        // 200 pixels, so there the same tolerance asks for the exact edge.
        EXPECT_NEAR(covered, c.covered, 40 + 1) << "amount " << c.amount;
        // An empty fill has no inside point, and the (0, 0) given for it lies outside the bar.
        if (c.covered > 0) {
            EXPECT_TRUE(Near(At(shot, static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), kWhite, 8));
        }
        EXPECT_TRUE(Near(At(shot, static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), kBlack, 8));
    }
}

TEST_F(UIRenderTest, RadialFillCoversItsShareStartingAtTheOrigin) {
    GameObject* canvas = MakeCanvas();
    ui::Image* img = MakeImage("Dial", canvas, 20, 20, 160, 160, Color::white());
    img->type = ui::Image::Type::Filled;
    img->fillMethod = ui::Image::FillMethod::Radial360;
    const float area = 160 * 160;
    for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 0.9f}) {
        img->fillAmount = amount;
        int covered = CountNear(DrawFrame(), kWhite, 8);
        EXPECT_NEAR(covered, amount * area, area * 0.03f) << amount;
    }
    // A quarter, clockwise from the bottom: the bottom-left quadrant.
    img->fillAmount = 0.25f;
    // The dial's centre is at (100, 100), so the three probes lie well inside different quadrants:
    // (60, 60) bottom left, (140, 60) bottom right, (60, 140) top left.
    engine::Image q = DrawFrame();
    EXPECT_TRUE(Near(At(q, 60, 60), kWhite, 8));
    EXPECT_TRUE(Near(At(q, 140, 60), kBlack, 8));
    EXPECT_TRUE(Near(At(q, 60, 140), kBlack, 8));
    img->fillClockwise = false;
    q = DrawFrame();
    EXPECT_TRUE(Near(At(q, 140, 60), kWhite, 8));
    EXPECT_TRUE(Near(At(q, 60, 60), kBlack, 8));

    // Radial90 about the bottom-left corner, clockwise from the left edge: half of it is the
    // triangle above the diagonal.
    img->fillMethod = ui::Image::FillMethod::Radial90;
    // Has to be set back, since the check above left it false and the expected triangle depends on
    // the direction.
    img->fillClockwise = true;
    img->fillOrigin = 0;
    img->fillAmount = 0.5f;
    q = DrawFrame();
    EXPECT_NEAR(CountNear(q, kWhite, 8), area / 2, area * 0.03f);
    EXPECT_TRUE(Near(At(q, 40, 160), kWhite, 8));
    EXPECT_TRUE(Near(At(q, 160, 40), kBlack, 8));
}

TEST_F(UIRenderTest, SlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    // 30 x 30 sprite: a 10-pixel red frame around a green middle.
    engine::Image pic(30, 30, kRed);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) pic.SetPixel(x, y, kGreen);
    auto tex = Texture2D::Create(std::move(pic));
    // Point sampling keeps the border between red and green hard. Smoothing would blend the two
    // along it, and blended pixels drop out of the green count.
    tex->filterMode = FilterMode::Point;
    GameObject* canvas = MakeCanvas();
    ui::Image* img = MakeImage("Card", canvas, 10, 10, 120, 80, Color::white());
    img->sprite = Sprite::Create(tex, {}, {}, 100.0f);
    img->type = ui::Image::Type::Sliced;
    img->border = {10, 10, 10, 10};
    engine::Image shot = DrawFrame();
    EXPECT_TRUE(Near(At(shot, 15, 15), kRed, 8));
    EXPECT_TRUE(Near(At(shot, 15, 50), kRed, 8)) << "the left edge stretches but stays 10 wide";
    // Tells slicing from plain stretching: scaled as a whole, the frame would be 120 / 3 = 40
    // pixels wide on the left and x 22 would still be red.
    EXPECT_TRUE(Near(At(shot, 22, 50), kGreen, 8));
    EXPECT_TRUE(Near(At(shot, 70, 50), kGreen, 8));
    EXPECT_TRUE(Near(At(shot, 125, 85), kRed, 8));
    // The card is 120 x 80 and loses 10 on each side, leaving 100 x 60 green. The tolerance is one
    // row of 100 plus one column of 60.
    EXPECT_NEAR(CountNear(shot, kGreen, 8), 100 * 60, 100 + 60);

    img->fillCenter = false;
    shot = DrawFrame();
    EXPECT_TRUE(Near(At(shot, 70, 50), kBlack, 8));
    EXPECT_TRUE(Near(At(shot, 15, 50), kRed, 8));
}

TEST_F(UIRenderTest, RectMask2DClipsWhatIsBelowIt) {
    GameObject* canvas = MakeCanvas();
    ui::Image* viewport = MakeImage("Viewport", canvas, 0, 0, 100, 100, Color::clear());
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Content", viewport->gameObject(), 50, 50, 100, 100, Color::green());
    engine::Image img = DrawFrame();
    // The content covers 50..149 on both axes and the viewport ends at 99, which leaves 50 x 50.
    EXPECT_EQ(CountNear(img, kGreen), 50 * 50);
    EXPECT_TRUE(Near(At(img, 99, 99), kGreen));
    EXPECT_TRUE(Near(At(img, 100, 99), kBlack));
}

TEST_F(UIRenderTest, RawImageShowsItsUvRect) {
    engine::Image pic(16, 16, kRed);  // bottom half (rows 8..15) green
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pic.SetPixel(x, y, kGreen);
    GameObject* canvas = MakeCanvas();
    GameObject* go = CreateUIObject("Photo", canvas->transform());
    Place(go, 0, 0, 64, 64);
    auto* raw = go->AddComponent<RawImage>();
    raw->texture = Texture2D::Create(std::move(pic));
    raw->texture->filterMode = FilterMode::Point;
    engine::Image whole = DrawFrame();
    EXPECT_TRUE(Near(At(whole, 32, 10), kGreen));
    EXPECT_TRUE(Near(At(whole, 32, 54), kRed));
    // uvRect counts y from the bottom while the picture's rows count from the top: y 0.5 to 1 is
    // rows 0..7, the red ones, stretched over the whole 64 x 64 rect.
    raw->uvRect = {0, 0.5f, 1, 0.5f};  // the top half only
    EXPECT_EQ(CountNear(DrawFrame(), kRed), 64 * 64);
}

TEST_F(UIRenderTest, TextDrawsInsideItsRectAndShowsTagColours) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = CreateUIObject("Label", canvas->transform());
    Place(go, 10, 100, 300, 60);
    auto* text = go->AddComponent<Text>();
    text->fontSize = 28;
    text->color = Color::white();
    text->SetText("Hello <color=#FF0000FF>red</color> world");
    engine::Image img = DrawFrame();
    int lit = 0, outside = 0, red = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Rgba8 p = At(img, x, y);
            bool on = p.r > 60 || p.g > 60 || p.b > 60;
            if (!on) continue;
            ++lit;
            if (x < 10 || x >= 310 || y < 100 || y >= 160) ++outside;
            if (p.r > 200 && p.g < 60 && p.b < 60) ++red;
        }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(red, 20);
    EXPECT_EQ(text->shownText(), "Hello red world");

    // A static label is laid out once.
    auto block = text->BuildBlock();
    Frame();
    EXPECT_EQ(text->BuildBlock().get(), block.get());
    text->SetText("Changed");
    // Comparing addresses works because block still holds the old layout: its memory cannot be
    // handed out again, so a new layout must have a new address.
    EXPECT_NE(text->BuildBlock().get(), block.get());
}

TEST_F(UIRenderTest, BestFitShrinksTextUntilItFits) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = CreateUIObject("Fit", canvas->transform());
    Place(go, 0, 0, 120, 40);
    auto* text = go->AddComponent<Text>();
    text->SetText("A rather long label");
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 6;
    text->resizeTextMaxSize = 60;
    // Called directly, without a frame: laying out the text is what picks the size that
    // cachedFontSize() returns.
    text->BuildBlock();
    EXPECT_LT(text->cachedFontSize(), 40);
    EXPECT_GE(text->cachedFontSize(), 6);
    EXPECT_EQ(text->BuildBlock()->lineCount > 0, true);
}

TEST_F(UIRenderTest, NestedCanvasWithOverrideSortingDrawsOnItsOwnOrder) {
    GameObject* root = MakeCanvas("Root", 0);
    GameObject* popupGo = CreateUIObject("Popup", root->transform());
    static_cast<RectTransform*>(popupGo->transform())->StretchToParent();
    auto* popup = popupGo->AddComponent<Canvas>();
    MakeImage("PopupBox", popupGo, 0, 0, 50, 50, Color::green());
    GameObject* other = MakeCanvas("Other", 1);
    MakeImage("OtherBox", other, 0, 0, 50, 50, Color::red());
    EXPECT_TRUE(Near(At(DrawFrame(), 10, 10), kRed)) << "nested: drawn with its root, below Other";
    popup->overrideSorting = true;
    // The orders are now Root 0, Other 1 and Popup 2, so the popup can come out on top only if it
    // is sorted apart from its root.
    popup->sortingOrder = 2;
    DrawFrame();  // the walk notices the override and lists it
    EXPECT_TRUE(Near(At(DrawFrame(), 10, 10), kGreen));
}
