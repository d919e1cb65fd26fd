// Slider, Toggle and ToggleGroup pressed and dragged through the real EventSystem (finger 0
// fed through Input frame by frame). Canvas units are pixels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITestFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace tumstest;

namespace {

// Plays finger 0 against sliders and toggles, one input event per frame, and compares the notices
// they send with the state they end up in. The two factory helpers build a control on the shared
// canvas and attach listeners that write into the fixture's records. Controls made in the same
// test therefore add to the same lists and counters, and a test clears a list before the part it
// wants to count. SetUp has to make the canvas before either helper runs.
class SliderToggleTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    void Down(Vector2 p) {
        Frame([&] { Input::FeedTouchDown(0, p); });
    }
    void Move(Vector2 p) {
        Frame([&] { Input::FeedTouchMove(0, p); });
    }
    void Up(Vector2 p) {
        Frame([&] { Input::FeedTouchUp(0, p); });
    }
    // Press and lift fall in separate frames, so a tap takes two.
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }

    // A scrubber: a 200 x 20 track at (50, 100) with a fill and a 20-px handle.
    Slider* MakeSlider(Slider::Direction direction = Slider::Direction::LeftToRight) {
        ui::Image* track = MakeImage("Scrubber", canvas, 50, 100, 200, 20, Color::gray());
        auto* slider = track->gameObject()->AddComponent<Slider>();
        GameObject* fillArea = CreateUIObject("Fill Area", track->transform());
        // Both areas cover the whole track, so an anchor fraction in them is a fraction of its 200
        // px.
        dynamic_cast<RectTransform*>(fillArea->transform())->StretchToParent();
        ui::Image* fill = MakeImage("Fill", fillArea, 0, 0, 0, 0, Color::green());
        fill->rectTransform()->StretchToParent();
        GameObject* handleArea = CreateUIObject("Handle Slide Area", track->transform());
        dynamic_cast<RectTransform*>(handleArea->transform())->StretchToParent();
        ui::Image* handle = MakeImage("Handle", handleArea, 0, 0, 20, 0, Color::white());
        handle->rectTransform()->SetPivot({0.5f, 0.5f});
        handle->rectTransform()->SetAnchoredPosition({0, 0});
        slider->fillRect = fill->rectTransform();
        slider->handleRect = handle->rectTransform();
        slider->direction = direction;
        slider->UpdateVisuals();
        // Attached last, so that nothing reported while the slider is being put together ends up
        // in the records.
        slider->onValueChanged.Add([this](float v) { values.push_back(v); });
        slider->onBeginDrag.Add([this](float) { ++begins; });
        slider->onEndDrag.Add([this](float v) {
            ++ends;
            endValue = v;
        });
        return slider;
    }

    Toggle* MakeToggle(const char* name, float x, ToggleGroup* group) {
        ui::Image* box = MakeImage(name, canvas, x, 50, 40, 40, Color::white());
        auto* toggle = box->gameObject()->AddComponent<Toggle>();
        ui::Image* check = MakeImage("Checkmark", box->gameObject(), 10, 10, 20, 20, Color::green());
        // The mark covers the middle of the box, just where the tests tap; with this off, the
        // press goes to the box that carries the Toggle.
        check->raycastTarget = false;
        toggle->graphic = check;
        toggle->SetGroup(group);
        // The listener keeps the pointer, not a copy of the text, so name must outlive the toggle;
        // the literals passed here do.
        toggle->onValueChanged.Add([this, name](bool on) { changes.push_back(std::string(name) + (on ? " on" : " off")); });
        return toggle;
    }

    GameObject* canvas = nullptr;
    std::vector<float> values;
    int begins = 0, ends = 0;
    // Outside the ranges used here (0 to 1 and 0 to 10), so an end notice that never came cannot
    // pass for a real value.
    float endValue = -1;
    std::vector<std::string> changes;
};

}  // namespace

TEST_F(SliderToggleTest, ScrubbingSetsWholeNumbersAndNoticesBeginAndEndOnce) {
    Slider* s = MakeSlider();
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    values.clear();
    // Pressed a third of the way along: the value jumps there, rounded.
    Down({50 + 200 * 0.33f, 110});
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(s->value(), 3);
    EXPECT_TRUE(s->isDragging());
    // Dragged along (the first movement already counts) and beyond the end.
    for (float x : {120.0f, 121.0f, 160.0f, 199.0f, 280.0f, 300.0f}) Move({x, 112});
    // The track ends at x = 250, so 280 and 300 both clamp to 10 and give one notice between them.
    EXPECT_EQ(s->value(), 10);
    Up({300, 112});
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endValue, 10);
    EXPECT_FALSE(s->isDragging());
    // Every value heard was whole and a change: 66 px of 200 → 3.3 → 3; 70 → 3.5 → 4; 71 → 4
    // again (no notice); 110 → 5.5 → 6 (halves go to the even neighbour); 149 → 7; beyond → 10.
    EXPECT_EQ(values, (std::vector<float>{3, 4, 6, 7, 10}));
    for (float v : values) EXPECT_EQ(v, std::round(v));

    EXPECT_NEAR(s->fillRect->anchorMax().x, 1, 1e-6);
    EXPECT_NEAR(s->handleRect->anchorMin().x, 1, 1e-6);

    s->SetValueWithoutNotify(2);
    EXPECT_EQ(values.size(), 5u);
    EXPECT_NEAR(s->fillRect->anchorMax().x, 0.2f, 1e-6) << "shown, though nobody was told";
    Frame();
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(SliderToggleTest, GrabbingTheHandleDoesNotJumpAndDirectionsReverse) {
    Slider* s = MakeSlider();
    s->SetValue(0.5f);
    values.clear();
    // The handle is centred at x = 150; grabbed 6 px right of its centre.
    Down({156, 110});
    EXPECT_EQ(values.size(), 0u) << "no jump when the handle is grabbed";
    Move({196, 110});
    // The 6 px offset of the grab is kept: 0.5 + 40 / 200 = 0.7. Measured from the finger itself
    // it would be 146 / 200 = 0.73.
    EXPECT_NEAR(s->value(), 0.7f, 1e-5) << "it moves with the finger: 40 px of 200";
    Up({196, 110});

    Slider* r = MakeSlider(Slider::Direction::RightToLeft);
    r->gameObject()->SetName("Reversed");
    // Both sliders are made at the same spot; moved to y = 160, this one is clear of the first,
    // which spans 100 to 120.
    dynamic_cast<RectTransform*>(r->transform())->SetAnchoredPosition({50, 160});
    r->UpdateVisuals();
    Tap({50 + 200 * 0.25f, 170});
    EXPECT_NEAR(r->value(), 0.75f, 1e-5) << "right to left: a quarter from the left is three quarters";
    EXPECT_NEAR(r->fillRect->anchorMin().x, 0.25f, 1e-6) << "the fill runs from the right";
    // The counters are shared: one end from the first slider's drag, one from this tap.
    EXPECT_EQ(ends, 2) << "a tap is a scrub too";

    r->SetInteractable(false);
    Tap({50 + 200 * 0.9f, 170});
    // An unlocked slider would have gone to 1 - 0.9 = 0.1.
    EXPECT_NEAR(r->value(), 0.75f, 1e-5) << "a locked slider ignores touches";
    EXPECT_EQ(begins, 2);
}

TEST_F(SliderToggleTest, ToggleGroupKeepsExactlyOneOn) {
    GameObject* groupObject = CreateUIObject("Languages", canvas->transform());
    auto* group = groupObject->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("swedish", 10, group);
    Toggle* b = MakeToggle("english", 60, group);
    Toggle* c = MakeToggle("german", 110, group);
    Frame();
    // The group starts with none on and switches its first member on.
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{a});
    changes.clear();

    Tap({80, 70});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(c->isOn());
    // The order counts: the old choice reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"swedish off", "english on"}));

    Tap({80, 70});
    EXPECT_TRUE(b->isOn()) << "the one that is on cannot be clicked off";
    EXPECT_EQ(changes.size(), 2u);

    // A change from code goes through the group too, so english goes off without a tap.
    c->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});
    EXPECT_TRUE(group->AnyTogglesOn());

    group->SetAllowSwitchOff(true);
    Tap({130, 70});
    EXPECT_FALSE(c->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_TRUE(group->ActiveToggles().empty());

    // The check mark shows while on, fading over 0.1 s.
    Tap({30, 70});
    // At 1/60 s a frame, seven frames last about 0.117 s, just longer than the fade.
    for (int i = 0; i < 7; ++i) Frame();
    EXPECT_NEAR(a->graphic->tintColor().a, 1, 1e-5);
    EXPECT_NEAR(b->graphic->tintColor().a, 0, 1e-5);

    a->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(changes.back(), "swedish on") << "nobody was told";
}

TEST_F(SliderToggleTest, ALoneToggleFlipsAndALockedOneDoesNot) {
    Toggle* t = MakeToggle("sound", 10, nullptr);
    Frame();
    EXPECT_FALSE(t->isOn());
    Tap({30, 70});
    EXPECT_TRUE(t->isOn());
    Tap({30, 70});
    EXPECT_FALSE(t->isOn());
    t->SetInteractable(false);
    Tap({30, 70});
    EXPECT_FALSE(t->isOn());
    // Two entries for three taps: the locked one added nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"sound on", "sound off"}));
}
