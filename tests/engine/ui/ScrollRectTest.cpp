// ScrollRect driven through the real EventSystem: finger 0 pressed in one frame, moved over
// frames, lifted, as the event pump and the automation runner feed it. Canvas units are pixels;
// every frame is 1/60 s, so inertia and the elastic spring have exact frame-by-frame values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UITestFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace tumstest;

namespace {

class ScrollRectTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // A 200 x 100 view at (10, 10) over a row of content 1000 wide.
        ui::Image* view = MakeImage("View", canvas, 10, 10, 200, 100, Color::clear());
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        GameObject* c = CreateUIObject("Content", view->transform());
        content = dynamic_cast<RectTransform*>(c->transform());
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({1000, 0});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->vertical = false;
        scroll->onValueChanged.Add([this](Vector2 v) { changes.push_back(v); });
    }
    float X() const { return content->anchoredPosition().x; }
    // Press at `from`, then move by `step` in each of `moves` frames (not lifted).
    void Drag(Vector2 from, Vector2 step, int moves) {
        Frame([&] { Input::FeedTouchDown(0, from); });
        Vector2 p = from;
        for (int i = 0; i < moves; ++i) {
            p += step;
            Frame([&] { Input::FeedTouchMove(0, p); });
        }
        last = p;
    }
    // Frames (with input edges cleared, as the pump does) until pred holds.
    bool FramesUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int i = 0; i < maxFrames && !pred(); ++i) Frame();
        return pred();
    }
    void Release() {
        Frame([&] { Input::FeedTouchUp(0, last); });
    }

    GameObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;
    Vector2 last;
};

}  // namespace

TEST_F(ScrollRectTest, DragFollowsTheFingerThenGlidesWithDecayingVelocity) {
    // The drag begins once the finger passed the threshold; from there the content follows it.
    Drag({150, 60}, {-10, 0}, 12);
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(X(), -110, 1e-3);
    // Velocity is smoothed over frames: 11 frames at -600 units/s after one still frame.
    const float tracked = -600.0f * (1.0f - std::pow(5.0f / 6.0f, 11.0f));
    EXPECT_NEAR(scroll->velocity().x, tracked, 0.05f);

    Release();
    EXPECT_FALSE(scroll->isDragging());
    // Inertia: every frame the velocity falls by 0.135^(1/60) and the content moves by v·dt.
    const float perFrame = std::pow(0.135f, 1.0f / 60.0f);
    float v = tracked * perFrame;
    float x = -110 + v / 60.0f;
    EXPECT_NEAR(scroll->velocity().x, v, 0.05f);
    EXPECT_NEAR(X(), x, 0.01f);
    for (int i = 0; i < 30; ++i) {
        Frame();
        v *= perFrame;
        x += v / 60.0f;
        ASSERT_NEAR(scroll->velocity().x, v, 0.05f) << "frame " << i;
        ASSERT_NEAR(X(), x, 0.05f) << "frame " << i;
    }
    // It comes to rest (below 1 unit/s) and stays there.
    ASSERT_TRUE(FramesUntil([&] { return scroll->velocity().x == 0; }, 600));
    const float rest = X();
    Frame();
    EXPECT_EQ(X(), rest);
    EXPECT_LT(rest, -110 - 150) << "it glided on well past the release point";
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().x, -rest / 800.0f, 1e-4) << "normalised over the hidden 800 units";
}

TEST_F(ScrollRectTest, ElasticEdgeStretchesLikeARubberBandAndSpringsBack) {
    // Pulling the start of the content 60 units to the right.
    Drag({50, 60}, {10, 0}, 7);
    EXPECT_NEAR(X(), ScrollRect::RubberDelta(60, 200), 1e-3);
    EXPECT_GT(X(), 10);
    EXPECT_LT(X(), 60) << "the band gives way less than the finger moved";
    Release();
    std::vector<float> xs;
    for (int i = 0; i < 60; ++i) {
        xs.push_back(X());
        Frame();
    }
    for (size_t i = 1; i < xs.size(); ++i) {
        ASSERT_LE(xs[i], xs[i - 1] + 1e-4) << "moving back, frame " << i;
        ASSERT_GE(xs[i], 0.0f) << "never past the edge";
    }
    EXPECT_LT(xs[30], 0.5f) << "about five spring times (0.1 s) later it is home";
    EXPECT_NEAR(X(), 0, 0.05f);
}

TEST_F(ScrollRectTest, MovementTypesAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({50, 60}, {10, 0}, 7);
    EXPECT_NEAR(X(), 0, 1e-3) << "a clamped view does not leave its bounds";
    Release();
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(X(), 0, 1e-3);
    // Flung to the far end it stops there, exactly.
    Drag({205, 60}, {-60, 0}, 5);
    Release();
    ASSERT_TRUE(FramesUntil([&] { return scroll->velocity().x == 0; }, 600));
    EXPECT_NEAR(X(), -800, 1e-3);

    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    content->SetAnchoredPosition({0, 0});
    Drag({50, 60}, {10, 0}, 7);
    EXPECT_NEAR(X(), 60, 1e-3) << "no edges at all";
    Release();
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_GT(X(), 60) << "it glides on beyond the edge and nothing pulls it back";
}

TEST_F(ScrollRectTest, NormalizedPositionAndValueChangedNotices) {
    Frame();
    changes.clear();
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(X(), -800, 1e-3);
    Frame();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].x, 1, 1e-5);
    scroll->SetNormalizedPosition({0.25f, 0});
    EXPECT_NEAR(X(), -200, 1e-3);
    Frame();
    Frame();
    EXPECT_EQ(changes.size(), 2u) << "a still view sends nothing";

    // A vertical-only view ignores horizontal drags.
    scroll->horizontal = false;
    scroll->vertical = true;
    Drag({150, 60}, {-10, 0}, 5);
    Release();
    EXPECT_NEAR(X(), -200, 1e-3);
}

TEST_F(ScrollRectTest, ARowHandsADragAcrossItsAxisToThePageAbove) {
    // The page: the view above, scrolling vertically over content 400 high; the row (the view
    // of the fixture) sits in that content and scrolls horizontally.
    ui::Image* pageView = MakeImage("Page", canvas, 0, 0, 320, 240, Color::clear());
    auto* page = pageView->gameObject()->AddComponent<ScrollRect>();
    GameObject* pc = CreateUIObject("PageContent", pageView->transform());
    auto* pageContent = dynamic_cast<RectTransform*>(pc->transform());
    pageContent->SetAnchors({0, 1}, {1, 1});
    pageContent->SetPivot({0.5f, 1});
    pageContent->SetSizeDelta({0, 400});
    pageContent->SetAnchoredPosition({0, 0});
    page->content = pageContent;
    page->horizontal = false;
    auto* rowRect = dynamic_cast<RectTransform*>(scroll->transform());
    rowRect->SetParent(pageContent, true);

    // Upward: the page moves, the row does not.
    Drag({100, 60}, {1, 12}, 6);
    EXPECT_TRUE(page->isDragging());
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_NEAR(pageContent->anchoredPosition().y, 60, 1e-3);
    EXPECT_NEAR(X(), 0, 1e-3);
    Release();
    EXPECT_FALSE(page->isDragging());

    // Sideways: the row moves, the page does not (but the press stopped its glide).
    const float pageY = pageContent->anchoredPosition().y;
    Drag({150, 140}, {-12, 1}, 6);
    EXPECT_EQ(page->velocity(), Vector2{});
    EXPECT_NEAR(pageContent->anchoredPosition().y, pageY, 1e-3);
    EXPECT_NEAR(X(), -60, 1e-3);
    Release();
}

TEST_F(ScrollRectTest, APageGrowsWithItsRowsAndScrollsToTheLastOne) {
    GameObject* pageObject = CreateScrollView("BrandPage", canvas->transform(), false, true);
    Place(pageObject, 0, 0, 320, 240);
    auto* page = pageObject->GetComponent<ScrollRect>();
    page->movementType = ScrollRect::MovementType::Clamped;
    RectTransform* content = page->content.get();
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    column->spacing = 10;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        ui::Image* rowImage = MakeImage("Row", content->gameObject(), 0, 0, 10, 10, Color::blue());
        rowImage->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 100;
    }
    Frame();
    EXPECT_NEAR(content->rect().height, 320, 1e-3);
    EXPECT_NEAR(content->rect().width, 320, 1e-3) << "as wide as the page";
    // A fling upwards stops at the last row: 320 - 240 units are hidden.
    Drag({160, 20}, {0, 30}, 6);
    Release();
    ASSERT_TRUE(FramesUntil([&] { return page->velocity().y == 0; }, 600));
    EXPECT_NEAR(content->anchoredPosition().y, 80, 1e-3);

    // A fourth row appears at runtime; the page can go further.
    ui::Image* extra = MakeImage("Row", content->gameObject(), 0, 0, 10, 10, Color::blue());
    extra->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 100;
    Frame();
    EXPECT_NEAR(content->rect().height, 430, 1e-3);
    page->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 190, 1e-3) << "the bottom of the content";
}
