// Sliding panels: the glide and its snap, the last call winning, the jumps; the panel manager,
// the page dots and the paging panels.
#include "app/shell/UIControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/shell/Dots.h"
#include "app/shell/Scroller.h"
#include "app/shell/UIControlManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/shell/ShellFixture.h"

using app::UIControl;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {

class UIControlTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        canvas = engine::ui::CreateCanvas("Canvas")->transform();
    }
    // Makes a 400 by 300 element under the shared canvas. The position is set before a caller adds
    // a UIControl, which reads it as the hidden position.
    RectTransform* Rect(const char* name, Vector2 at) {
        auto* rt = static_cast<RectTransform*>(engine::ui::CreateUIObject(name, canvas)->transform());
        rt->SetSizeDelta({400, 300});
        rt->SetAnchoredPosition(at);
        return rt;
    }
    // Returns a panel that has already had its first frame, so a test can call Show at once and
    // know that hiddenAt is recorded.
    UIControl* Panel(Vector2 hiddenAt, Vector3 shownAt, bool smooth) {
        auto* panel = Rect("Panel", hiddenAt)->gameObject()->AddComponent<UIControl>();
        panel->anchoredShowPosition = shownAt;
        panel->smoothShow = smooth;
        Frame();  // starts: the hidden position is taken now
        return panel;
    }
    static Vector2 At(UIControl* p) { return p->rectTransform->anchoredPosition(); }
    engine::Transform* canvas = nullptr;
};

TEST_F(UIControlTest, ASmoothPanelGlidesAFractionOfTheWayEachFrameThenSnaps) {
    UIControl* panel = Panel({0, -600}, {0, 0, 0}, true);
    EXPECT_EQ(panel->originalAnchoredPos, (Vector3{0, -600, 0}));
    panel->Show();
    EXPECT_TRUE(panel->isShowing);
    // The first step comes at once: 2 x 1/60 of the way.
    EXPECT_NEAR(At(panel).y, -600.0f * (1.0f - 2.0f / 60.0f), 1e-3f);
    // Show took one step itself, so 60 frames make 61 steps. Each leaves 29/30 of the distance,
    // which puts the panel about 75.9 below its goal.
    Frames(60);
    EXPECT_NEAR(At(panel).y, -600.0f * std::pow(1.0f - 2.0f / 60.0f, 61.0f), 0.05f);
    // It comes within 0.25 after ln(600 / 0.25) / -ln(1 - 1/30) steps, and lands exactly.
    const int steps = static_cast<int>(std::ceil(std::log(0.25 / 600.0) / std::log(1.0 - 1.0 / 30.0)));
    // The formula gives 229.6, rounded up to 230 steps, of which 61 are done. After the 230th the
    // panel is about 0.247 away, inside the 0.25 limit but not yet at the goal. The snap comes on
    // the frame after that, which is why the two checks are one frame apart.
    Frames(steps - 61);
    EXPECT_NE(At(panel), (Vector2{0, 0}));
    Frames(1);
    EXPECT_EQ(At(panel).y, 0.0f);
}

TEST_F(UIControlTest, ShownAndHiddenInQuickSuccessionEndsHidden) {
    UIControl* panel = Panel({0, -600}, {0, 0, 0}, true);
    panel->Show();
    Frames(3);
    panel->Hide();
    EXPECT_FALSE(panel->isShowing);
    // A full glide over 600 units needs about 230 frames, so 400 are enough for the hide to finish
    // and for a leftover show glide to reveal itself.
    Frames(400);
    EXPECT_EQ(At(panel), (Vector2{0, -600}));
    // Hidden in the same frame as shown: the same.
    panel->Show();
    // Show has already moved the panel by its first step, from -600 to -580, so even this Hide has
    // a way to go back and a glide to replace.
    panel->Hide();
    Frames(400);
    EXPECT_EQ(At(panel), (Vector2{0, -600}));
}

TEST_F(UIControlTest, JumpsStopAGlideAndToggleFollowsTheState) {
    UIControl* panel = Panel({0, -600}, {200, 0, 0}, true);
    panel->Show();
    Frames(5);
    panel->FastHide();
    // The jump itself needs no frames. These 30 would let the interrupted glide pull the panel
    // away again if FastHide had not stopped it.
    Frames(30);
    EXPECT_EQ(At(panel), (Vector2{0, -600}));
    // Without smoothing the panel moves within the call, so the positions below are checked with
    // no frame in between.
    panel->smoothShow = false;
    panel->Toggle();
    EXPECT_EQ(At(panel), (Vector2{200, 0}));
    EXPECT_TRUE(panel->isShowing);
    panel->Toggle();
    EXPECT_EQ(At(panel), (Vector2{0, -600}));
    EXPECT_FALSE(panel->isShowing);
}

TEST_F(UIControlTest, APanelShownBeforeItStartedKeepsItsHiddenPosition) {
    auto* panel = Rect("Early", {0, -500})->gameObject()->AddComponent<UIControl>();
    panel->anchoredShowPosition = {0, 0, 0};
    // No frame has run yet, so the hidden position must be recorded before Show moves the panel.
    // Otherwise the later start would take the shown place, y 0, as the hidden one and Hide would
    // leave the panel on screen.
    panel->Show();
    Frame();
    panel->Hide();
    EXPECT_EQ(At(panel), (Vector2{0, -500}));
}

TEST_F(UIControlTest, TheManagerHidesEveryPanel) {
    UIControl* a = Panel({0, -600}, {0, 0, 0}, false);
    UIControl* b = Panel({-900, 0}, {0, 0, 0}, false);
    a->Show();
    b->Show();
    auto* manager = engine::GameObject::Create("UI")->AddComponent<app::UIControlManager>();
    manager->allUIController = {a, b};
    // The manager's list still has an entry for b. The frame completes the removal, so UpdateUI
    // meets an entry whose panel is gone.
    engine::Object::Destroy(b->gameObject());
    Frame();
    manager->UpdateUI();  // a destroyed panel is passed over
    EXPECT_FALSE(a->isShowing);
    EXPECT_EQ(At(a), (Vector2{0, -600}));
}

TEST_F(UIControlTest, DotsMarkTheCurrentPage) {
    auto* dots = engine::GameObject::Create("Dots")->AddComponent<app::Dots>();
    for (int i = 0; i < 3; ++i)
        dots->dots.push_back(engine::ui::CreateUIObject("Dot", canvas)->AddComponent<engine::ui::Image>());
    dots->selectedColor = engine::Color::white();
    dots->deselectedColor = engine::Color::gray();
    // Page 1 is selected first so that the move to page 2 has an earlier mark to clear.
    dots->UpdatePage(1);
    dots->UpdatePage(2);
    EXPECT_EQ(dots->dots[0]->color, engine::Color::gray());
    EXPECT_EQ(dots->dots[1]->color, engine::Color::gray());
    EXPECT_EQ(dots->dots[2]->color, engine::Color::white());
    // With three dots, the valid pages are 0 to 2. A page beyond them matches no dot, so all are
    // left deselected.
    dots->UpdatePage(7);
    for (auto& d : dots->dots) EXPECT_EQ(d->color, engine::Color::gray());
}

class ScrollerTest : public UIControlTest {
protected:
    void SetUp() override {
        UIControlTest::SetUp();
        scroller = engine::GameObject::Create("Pages")->AddComponent<UIControl::Scroller>();
        // A fills the view at y 0, while B and C both wait 1080 above it. List order is what tells
        // the two waiting pages apart.
        for (auto [name, y] : {std::pair{"A", 0.0f}, {"B", 1080.0f}, {"C", 1080.0f}})
            scroller->scrollableItems.push_back({Rect(name, {0, y})});
        Frame();
    }
    float Y(int i) { return scroller->scrollableItems[static_cast<size_t>(i)].rectTransform->anchoredPosition().y; }
    // The press and the release get a frame each, so the scroller sees both. Two frames have
    // therefore passed when this returns, and a fast scroll may already be over.
    void PressAt(float y) {
        Frame([y] { engine::Input::FeedTouchDown(0, {960, y}); });
        Frame([y] { engine::Input::FeedTouchUp(0, {960, y}); });
    }
    UIControl::Scroller* scroller = nullptr;
};

TEST_F(ScrollerTest, APressAtTheTopBringsInTheLastPageWaitingAbove) {
    PressAt(500);  // below the top tenth: nothing
    EXPECT_EQ(Y(0), 0.0f);
    EXPECT_FALSE(log_->Contains("ScrollDone"));
    PressAt(1000);
    // At 200 per second the whole way is covered in one frame; the pushed pages wait above.
    EXPECT_EQ(Y(2), 0.0f);
    EXPECT_EQ(Y(0), 1080.0f);
    EXPECT_EQ(Y(1), 1080.0f);
    EXPECT_EQ(log_->Count("ScrollDone"), 1);
    // A and B now both wait above. B stands later in the list, so it comes in next and C is pushed
    // up. The list itself is not reordered, and Y(i) keeps meaning the same page.
    PressAt(1000);
    EXPECT_EQ(Y(1), 0.0f);
    EXPECT_EQ(Y(2), 1080.0f);
    EXPECT_EQ(log_->Count("ScrollDone"), 2);
}

TEST_F(ScrollerTest, ASlowerScrollTakesFramesAndEndsOnce) {
    // 6 per second at 60 frames per second is 6/60, a tenth for each frame. The page is thus still
    // on its way when PressAt returns.
    scroller->scrollSpeed = 6;  // a tenth of the way a frame
    PressAt(1000);
    EXPECT_TRUE(scroller->isMoving());
    EXPECT_GT(Y(2), 0.0f);
    EXPECT_LT(Y(2), 1080.0f);
    ASSERT_TRUE(RunUntil([&] { return !scroller->isMoving(); }, 200));
    EXPECT_EQ(Y(2), 0.0f);
    // The end is logged once for the whole scroll and not on every frame it took.
    EXPECT_EQ(log_->Count("ScrollDone"), 1);
}

}  // namespace
