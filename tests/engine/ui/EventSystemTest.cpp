// Raycasts and pointer events fed through Input frame by frame, as the event pump and the
// automation runner do: a press in one frame, moves and the release in later ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIQuery.h"
#include "tests/engine/ui/UITestFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace tumstest;

namespace {

// Stands in for a scroll view: a drag handler that records what it heard.
class DragRecorder : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // The log keeps call order, so a test can check that the first entry is "begin" and the last
    // is "end".
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag");
        // Adding up the deltas lets a test compare the distance reported to the handler with the
        // distance the finger travelled, however many calls it came in.
        total += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    std::vector<std::string> events;
    Vector2 total;
};

// Entries carry the object's own name, so the same class can sit on a parent and its child and the
// two logs still tell who was entered or left.
class HoverRecorder : public UIBehaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter " + gameObject()->name()); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit " + gameObject()->name()); }
    std::vector<std::string> events;
};

// UITest::SetUp has to run before the canvas is made. The touch helpers feed one event inside one
// Frame, which puts a press and its release in different frames; a test that wants both in one
// frame calls Frame itself.
class EventSystemTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // The Image goes on first and gives the button something for raycasts to hit and for the tint
    // to show on. The listener reads the object's name when the click arrives and appends it to
    // clicks, so the order and number of clicks can be checked.
    Button* MakeButton(const char* name, GameObject* parent, float x, float y, float w, float h) {
        ui::Image* img = MakeImage(name, parent, x, y, w, h, Color::white());
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.Add([this, b] { clicks.push_back(b->gameObject()->name()); });
        return b;
    }
    void TouchDown(Vector2 p) {
        Frame([&] { Input::FeedTouchDown(0, p); });
    }
    void TouchMove(Vector2 p) {
        Frame([&] { Input::FeedTouchMove(0, p); });
    }
    void TouchUp(Vector2 p) {
        Frame([&] { Input::FeedTouchUp(0, p); });
    }
    // Gives nullptr where no target lies under the point, which the tests compare against
    // directly.
    GameObject* Top(Vector2 p) { return EventSystem::current()->RaycastTop(p); }

    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(EventSystemTest, OneEventSystemIsMadeAndItSurvivesSceneLoads) {
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_EQ(EventSystem::current()->gameObject()->scene(), &SceneManager::PersistentScene());
    // A second canvas must share the existing event system; otherwise one tap would be handled
    // twice.
    MakeCanvas("Second");
    EXPECT_EQ(FindObjectsOfType<EventSystem>().size(), 1u);
}

TEST_F(EventSystemTest, RaycastPicksTheTopmostTargetAndHonoursGroupsAndMasks) {
    ui::Image* under = MakeImage("Under", canvas, 0, 0, 100, 100, Color::red());
    ui::Image* over = MakeImage("Over", canvas, 50, 50, 100, 100, Color::green());
    // Under covers 0 to 100 and Over 50 to 150 on both axes, so (75, 75) lies in both.
    const Vector2 both{75, 75};
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(both, hits);
    ASSERT_EQ(hits.size(), 2u);
    // Both images sit under the same canvas, so the later sibling is in front and comes first in
    // the list.
    EXPECT_EQ(hits[0].gameObject.get(), over->gameObject());
    EXPECT_EQ(hits[1].gameObject.get(), under->gameObject());

    over->raycastTarget = false;
    EXPECT_EQ(Top(both), under->gameObject());
    over->raycastTarget = true;
    // Set back to a raycast target first, so that the clear colour is the one thing that differs
    // from the first check.
    over->color = Color::clear();
    EXPECT_EQ(Top(both), over->gameObject()) << "an invisible graphic still takes touches";

    auto* group = over->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on Over itself, so switching its blocking off lets the ray through to Under.
    group->blocksRaycasts = false;
    EXPECT_EQ(Top(both), under->gameObject());
    group->blocksRaycasts = true;
    group->alpha = 0;
    EXPECT_EQ(Top(both), over->gameObject()) << "a faded-out group still blocks unless it says not to";

    // Content outside a mask cannot be touched there.
    under->gameObject()->AddComponent<RectMask2D>();
    // In canvas coordinates Content spans 20 to 220 across and 20 to 40 up, while its parent's
    // mask ends at 100. Both points probed below lie inside Content and clear of Over, so the mask
    // alone decides between them.
    ui::Image* content = MakeImage("Content", under->gameObject(), 20, 20, 200, 20, Color::blue());
    EXPECT_EQ(Top({30, 30}), content->gameObject());
    EXPECT_EQ(Top({180, 30}), nullptr);

    // A canvas sorted above wins over everything below.
    GameObject* popup = MakeCanvas("Popup", 3);
    // The sheet fills the whole 320 x 240 screen and is transparent, yet it wins at (75, 75)
    // because its canvas has the higher sorting order.
    ui::Image* sheet = MakeImage("Sheet", popup, 0, 0, 320, 240, Color::clear());
    EXPECT_EQ(Top(both), sheet->gameObject());
    EXPECT_EQ(Top({400, 400}), nullptr);
}

TEST_F(EventSystemTest, TapAcrossFramesClicksOnceOnRelease) {
    Button* b = MakeButton("PlayButton", canvas, 100, 100, 96, 96);
    // Half the button's size from its corner: 100 + 96 / 2 = 148.
    const Vector2 centre{148, 148};
    TouchDown(centre);
    EXPECT_TRUE(clicks.empty()) << "no click on the press";
    EXPECT_TRUE(b->isPointerDown());
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_NE(b->targetGraphic->tintColor(), Color::white()) << "the press shows in its own frame";
    TouchUp(centre);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], "PlayButton");
    // Idle frames after the release must not repeat the click.
    Frame();
    Frame();
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(b->isPointerDown());

    // The mouse does the same; a press and release in one frame is a tap too.
    Frame([&] {
        // The position goes in together with the button press so that the press lands on the
        // button; the release in the next frame feeds no position and relies on the pointer still
        // being there.
        Input::FeedMousePosition(centre);
        Input::FeedMouseButton(0, true);
    });
    Frame([&] { Input::FeedMouseButton(0, false); });
    EXPECT_EQ(clicks.size(), 2u);
    Frame([&] {
        Input::FeedTouchDown(0, centre);
        Input::FeedTouchUp(0, centre);
    });
    // The count runs on through the test: one touch tap, one mouse click, one tap within a single
    // frame.
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(EventSystemTest, DraggingAwayOrReleasingElsewhereDoesNotClick) {
    MakeButton("A", canvas, 0, 0, 100, 100);
    MakeButton("B", canvas, 200, 0, 100, 100);
    TouchDown({50, 50});
    // (150, 50) lies in the gap between A, which ends at 100, and B, which starts at 200, so the
    // finger leaves A before it reaches B.
    TouchMove({150, 50});
    TouchMove({250, 50});
    TouchUp({250, 50});
    EXPECT_TRUE(clicks.empty()) << "released over another button";

    // Wobbling within the button and releasing on it is still a click.
    TouchDown({50, 50});
    // This moves about 6.7 px, more than the 2.2 px drag threshold at this screen height. The
    // click still counts, since no drag handler was added here and the finger comes up on the same
    // button.
    TouchMove({56, 47});
    TouchUp({56, 47});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(EventSystemTest, ADragTakenByAScrollViewCancelsTheClick) {
    ui::Image* view = MakeImage("ScrollView", canvas, 0, 0, 320, 200, Color::clear());
    auto* drag = view->gameObject()->AddComponent<DragRecorder>();
    // The cell is a child of the view, so the press goes to the button while a drag has to be
    // handed to the recorder on its parent.
    Button* b = MakeButton("Cell 0", view->gameObject(), 20, 20, 100, 100);
    // The threshold is 10 px at 1080 px high: about 2.2 px on this 240 px screen.
    TouchDown({70, 70});
    TouchMove({71, 70});  // under the threshold: not yet a drag
    EXPECT_TRUE(drag->events.empty());
    // Now 30 px from the press point, well past the threshold, so the drag begins here.
    TouchMove({100, 70});
    TouchMove({110, 70});
    EXPECT_FALSE(b->isPointerDown()) << "the drag took the press from the button";
    TouchUp({110, 70});
    EXPECT_TRUE(clicks.empty());
    // At least a begin, a drag and an end; the number of drag calls is left open.
    ASSERT_GE(drag->events.size(), 3u);
    EXPECT_EQ(drag->events.front(), "begin");
    EXPECT_EQ(drag->events.back(), "end");
    // The drag counts from x = 71, where the finger was before the move that crossed the
    // threshold: 29 + 10 = 39. The first pixel, moved while still under the threshold, is not in
    // the sum.
    EXPECT_NEAR(drag->total.x, 39, 1e-3) << "every move after the press reached the drag";

    // A short press without movement still clicks the cell.
    TouchDown({70, 70});
    TouchUp({70, 70});
    EXPECT_EQ(clicks, std::vector<std::string>{"Cell 0"});
}

TEST_F(EventSystemTest, NonInteractableButtonsAndRemovedListenersStayQuiet) {
    Button* b = MakeButton("Lock", canvas, 0, 0, 100, 100);
    int extra = 0;
    // The second listener's id is kept for the removal below. Its counter is read at the very end,
    // so it covers both the disabled taps and the tap after the removal.
    int id = b->onClick.Add([&] { ++extra; });
    b->SetInteractable(false);
    TouchDown({50, 50});
    TouchUp({50, 50});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);

    // The button's own flag goes back on before the group's goes off, so the group alone accounts
    // for the missing click.
    b->SetInteractable(true);
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    TouchDown({50, 50});
    TouchUp({50, 50});
    EXPECT_TRUE(clicks.empty()) << "a group above can switch interaction off";

    group->interactable = true;
    // Removed before the first tap that works: the listener added by MakeButton must still hear
    // that tap, while extra stays at 0.
    b->onClick.Remove(id);
    TouchDown({50, 50});
    TouchUp({50, 50});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(extra, 0);
}

// What a selectable knows of the groups above it follows the hierarchy: a group added above,
// the button moved out from under it or back, the group destroyed, its switches changed.
TEST_F(EventSystemTest, SelectablesFollowTheGroupsAboveThemAsTheHierarchyChanges) {
    using State = Selectable::SelectionState;
    GameObject* locked = MakeImage("Locked", canvas, 0, 0, 160, 240, Color::clear())->gameObject();
    GameObject* open = MakeImage("Open", canvas, 160, 0, 160, 240, Color::clear())->gameObject();
    Button* b = MakeButton("B", locked, 0, 0, 100, 100);
    Frame();
    EXPECT_EQ(b->currentSelectionState(), State::Normal);

    auto* group = locked->AddComponent<CanvasGroup>();
    group->interactable = false;
    Frame();
    EXPECT_EQ(b->currentSelectionState(), State::Disabled) << "a group added above";
    b->transform()->SetParent(open->transform(), false);
    Frame();
    EXPECT_EQ(b->currentSelectionState(), State::Normal) << "moved out from under the group";
    b->transform()->SetParent(locked->transform(), false);
    Frame();
    EXPECT_EQ(b->currentSelectionState(), State::Disabled) << "moved back";
    group->interactable = true;
    Frame();
    EXPECT_EQ(b->currentSelectionState(), State::Normal) << "the group's switch is read live";
    group->interactable = false;
    group->SetEnabled(false);
    Frame();
    EXPECT_EQ(b->currentSelectionState(), State::Normal) << "a disabled group does not count";
    group->SetEnabled(true);
    Frame();
    EXPECT_EQ(b->currentSelectionState(), State::Disabled);
    Object::Destroy(group);
    Frame();
    Frame();
    EXPECT_EQ(b->currentSelectionState(), State::Normal) << "the group destroyed";

    // A nearer group that ignores its parents lets the button be used under a closed one.
    auto* outer = canvas->AddComponent<CanvasGroup>();
    outer->interactable = false;
    Frame();
    EXPECT_EQ(b->currentSelectionState(), State::Disabled);
    auto* inner = b->gameObject()->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    Frame();
    EXPECT_EQ(b->currentSelectionState(), State::Normal);
}

TEST_F(EventSystemTest, HoverEntersAndExitsAlongTheHierarchy) {
    ui::Image* panel = MakeImage("Panel", canvas, 0, 0, 200, 200, Color::clear());
    // Child covers the panel's corner from 0 to 50. The pointer visits (25, 25) inside both, (150,
    // 150) inside the panel alone and (300, 230) outside both.
    ui::Image* child = MakeImage("Child", panel->gameObject(), 0, 0, 50, 50, Color::clear());
    auto* hp = panel->gameObject()->AddComponent<HoverRecorder>();
    auto* hc = child->gameObject()->AddComponent<HoverRecorder>();
    Frame([] { Input::FeedMousePosition({25, 25}); });
    // One move enters the child and its parent together, since the panel is an ancestor of the
    // object hit.
    EXPECT_EQ(hc->events, std::vector<std::string>{"enter Child"});
    EXPECT_EQ(hp->events, std::vector<std::string>{"enter Panel"});
    Frame([] { Input::FeedMousePosition({150, 150}); });
    EXPECT_EQ(hc->events.back(), "exit Child");
    EXPECT_EQ(hp->events.size(), 1u) << "still inside the panel";
    Frame([] { Input::FeedMousePosition({300, 230}); });
    EXPECT_EQ(hp->events.back(), "exit Panel");
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject() == false);
    Frame([] { Input::FeedMousePosition({10, 10}); });
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DragThresholdScalesWithTheScreenHeight) {
    EventSystem* es = EventSystem::current();
    Screen::SetSize(1920, 1080);
    // The threshold is 10 px at a height of 1080 and grows in proportion: 10 * 2160 / 1080 = 20.
    EXPECT_NEAR(es->dragThreshold(), 10, 1e-4);
    Screen::SetSize(3840, 2160);
    EXPECT_NEAR(es->dragThreshold(), 20, 1e-4);
}

TEST_F(EventSystemTest, UIQueryFindsWhereToTapAndWhatIsShown) {
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    // One canvas unit is now half a pixel, so a query that returned canvas units instead of screen
    // pixels would fail the checks below.
    scaler->scaleFactor = 0.5f;
    Button* b = MakeButton("NextButton", canvas, 100, 100, 200, 100);
    GameObject* label = CreateUIObject("Label", b->transform());
    static_cast<RectTransform*>(label->transform())->StretchToParent();
    label->AddComponent<Text>()->SetText("<b>Next</b>");

    auto where = UIQuery::ScreenCenterOf(b->gameObject());
    ASSERT_TRUE(where.has_value());
    EXPECT_NEAR(where->x, 100, 1e-3);  // (100 + 200 / 2) * 0.5
    EXPECT_NEAR(where->y, 75, 1e-3);
    // The markup tags are not part of what the player sees, so they are left out of the shown
    // text. The text sits on a child of the button and is found from the button.
    EXPECT_EQ(UIQuery::ShownText(b->gameObject()), std::optional<std::string>("Next"));
    EXPECT_EQ(UIQuery::ShownText(canvas->transform()->Find("NextButton")->gameObject()).value_or(""), "Next");

    // Tapping there clicks it.
    TouchDown(*where);
    TouchUp(*where);
    EXPECT_EQ(clicks, std::vector<std::string>{"NextButton"});

    // A world object: the main camera's projection of its sprite's centre.
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    // The orthographic size is half the visible height: 2.4 units over 240 px gives 100 px per
    // unit.
    camGo->AddComponent<Camera>()->orthographicSize = 1.2f;  // 100 px per unit at 240 px
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({1, 0.5f, 0});
    // The sprite is 10 px wide at 100 px per unit with its pivot at the corner, so its centre lies
    // 0.05 units, or 5 px on screen, up and right of the ball's position.
    ball->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(Texture2D::Create(engine::Image(10, 10, kWhite)), {}, {0, 0}, 100.0f);
    auto ballAt = UIQuery::ScreenCenterOf(ball);
    ASSERT_TRUE(ballAt.has_value());
    // Half the 320 px width, one unit at 100 px, and 5 px to the sprite's centre: 265.
    EXPECT_NEAR(ballAt->x, 160 + 100 + 5, 1e-3);
    EXPECT_NEAR(ballAt->y, 120 + 50 + 5, 1e-3);
}
