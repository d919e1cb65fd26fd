// RectTransform placement against a 400 x 300 parent centred on the origin (its rect runs from
// (-200, -150) to (200, 150)); positions compared to 1e-3.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The parent has no parent of its own and keeps its default centred pivot unless a test moves it.
// Rects are read straight after the setters and no frame is run in these tests, so the expected
// values must hold at once.
class RectTransformTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parentGo = CreateUIObject("Parent");
        parent = static_cast<RectTransform*>(parentGo->transform());
        parent->SetSizeDelta({400, 300});
    }
    RectTransform* Child(const char* name = "Child", Transform* under = nullptr) {
        // CreateUIObject gives its objects a RectTransform, which the cast relies on. With no
        // other parent named, the child goes under the 400 x 300 one.
        return static_cast<RectTransform*>(CreateUIObject(name, under ? under : parent)->transform());
    }
    GameObject* parentGo = nullptr;
    RectTransform* parent = nullptr;
};

// Takes two-dimensional vectors, so world positions and corners passed in are compared by x and y
// alone.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeGiveRectAndCorners) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // Measured from the child's own pivot, unlike the world corners after it. In the top-right
        // case the anchor is at (200, 150) and the pivot 10 further in at (190, 140); the 50 x 50
        // rect hangs to the lower left of it, so it is (-50, -50, 50, 50) locally and starts at
        // (140, 90) in the world.
        Rect rect;
        Vector2 worldMin, worldMax;
    } cases[] = {
        // clang-format off
        //  what                      anchorMin     anchorMax     pivot         anchored   sizeDelta
        //                            rect                     world min     world max
        {"centred",                 {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},    {100, 50},
                                    {-50, -25, 100, 50},     {-50, -25},   {50, 25}},
        {"bottom-left",             {0, 0},       {0, 0},       {0, 0},       {10, 20},  {100, 50},
                                    {0, 0, 100, 50},         {-190, -130}, {-90, -80}},
        {"top-right inset",         {1, 1},       {1, 1},       {1, 1},       {-10, -10}, {50, 50},
                                    {-50, -50, 50, 50},      {140, 90},    {190, 140}},
        {"stretched with margins",  {0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},    {-20, -40},
                                    {-190, -130, 380, 260},  {-190, -130}, {190, 130}},
        {"bar along the middle",    {0, 0.5f},    {1, 0.5f},    {0.5f, 0},    {0, 15},   {0, 30},
                                    {-200, 0, 400, 30},      {-200, 15},   {200, 45}},
        // clang-format on
    };
    for (auto& c : cases) {
        RectTransform* rt = Child(c.what);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        // The size is added to the span between the anchors. Stretched over 400 x 300, a delta of
        // (-20, -40) gives 380 x 260; where the anchors coincide the delta is the size itself.
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3) << c.what;
        EXPECT_NEAR(r.y, c.rect.y, 1e-3) << c.what;
        EXPECT_NEAR(r.width, c.rect.width, 1e-3) << c.what;
        EXPECT_NEAR(r.height, c.rect.height, 1e-3) << c.what;
        Vector3 w[4];
        rt->GetWorldCorners(w);
        // Corner 0 is the lower left and corner 2 the upper right, which is enough to pin down an
        // unrotated rect.
        ExpectNear(w[0], c.worldMin, c.what);
        ExpectNear(w[2], c.worldMax, c.what);
        // Reading the position back must return what was set, whatever the anchors and pivot.
        ExpectNear(rt->anchoredPosition(), c.anchored, c.what);
    }
}

TEST_F(RectTransformTest, ParentResizeMovesAndStretchesChildrenAtOnce) {
    RectTransform* stretched = Child("Stretched");
    stretched->StretchToParent();
    RectTransform* corner = Child("Corner");
    corner->SetAnchors({1, 1}, {1, 1});
    // Anchored to one point, the child keeps its size and its distance from that point when the
    // parent grows.
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* grandchild = Child("Grandchild", stretched);
    grandchild->StretchToParent();

    parent->SetSizeDelta({800, 600});
    EXPECT_NEAR(stretched->rect().width, 800, 1e-3);
    // The change passes down through the stretched child, with no frame in between.
    EXPECT_NEAR(grandchild->rect().height, 600, 1e-3);
    ExpectNear(corner->anchoredPosition(), {-10, -10}, "anchored position is kept");
    // The parent's upper right corner is now at (400, 300), and the child's pivot is 10 units in
    // from it on both axes.
    ExpectNear(corner->position(), {390, 290}, "the corner follows the parent's corner");

    // Moving the pivot of the parent moves its rect, and the children with it.
    parent->SetPivot({0, 0});
    // The parent's pivot stays at the origin, so its rect now runs from (0, 0) to (800, 600), and
    // the corner goes from (400, 300) to (800, 600).
    ExpectNear(corner->position(), {790, 590}, "after the parent's pivot moved");
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsets) {
    RectTransform* rt = Child();
    rt->StretchToParent();
    rt->SetOffsetMin({10, 20});
    // Both offsets run from an anchor to the rect's matching corner, so an inset at the upper
    // right is negative.
    rt->SetOffsetMax({-30, -40});
    ExpectNear(rt->offsetMin(), {10, 20}, "offsetMin");
    ExpectNear(rt->offsetMax(), {-30, -40}, "offsetMax");
    Rect w = rt->worldRect();
    // -200 + 10 and -150 + 20; the upper corner follows as 200 - 30 and 150 - 40.
    ExpectNear(w.min(), {-190, -130}, "offsets: min");
    ExpectNear(w.max(), {170, 110}, "offsets: max");

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100, 1e-3);
    // The other axis keeps its stretch: 300 - 20 - 40 = 240.
    EXPECT_NEAR(rt->rect().height, 240, 1e-3);

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50);
    // The parent's top edge is at 150, and the inset of 5 is measured down from it.
    EXPECT_NEAR(rt->worldRect().yMax(), 145, 1e-3);
    EXPECT_NEAR(rt->rect().height, 50, 1e-3);
}

TEST_F(RectTransformTest, TransformMovesShowInAnchoredPosition) {
    RectTransform* rt = Child();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({30, 40});
    rt->SetPosition({0, 0, 0});
    // The anchored position is worked out again from the new place: the anchor is at (-200, -150),
    // so the origin lies (200, 150) from it.
    ExpectNear(rt->anchoredPosition(), {200, 150}, "world origin is 200,150 from the parent's bottom-left");
    rt->SetLocalPosition({-100, -100, 0});
    // -100 - (-200) = 100 across and -100 - (-150) = 50 up.
    ExpectNear(rt->anchoredPosition(), {100, 50}, "after a local move");
}

TEST_F(RectTransformTest, ReparentingKeepsLayoutOrWorldPositionAsAsked) {
    GameObject* otherGo = CreateUIObject("Other");
    auto* other = static_cast<RectTransform*>(otherGo->transform());
    other->SetSizeDelta({100, 100});
    // Other now covers 450 to 550 across and -50 to 50 up, so its lower left corner is (450, -50).
    other->SetPosition({500, 0, 0});

    RectTransform* rt = Child();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({10, 10});
    rt->SetParent(other, false);
    ExpectNear(rt->anchoredPosition(), {10, 10}, "SetParent(p, false) keeps the layout");
    // 450 + 10 and -50 + 10.
    ExpectNear(rt->position(), {460, -40}, "so it moves with the new parent's corner");

    Vector3 before = rt->position();
    rt->SetParent(parent, true);
    ExpectNear(rt->position(), before, "SetParent(p, true) keeps the world position");
    // Back under the 400 x 300 parent, the distance is taken from that parent's corner at (-200,
    // -150): 460 + 200 and -40 + 150.
    ExpectNear(rt->anchoredPosition(), {660, 110}, "measured from the old parent's corner");
}

TEST_F(RectTransformTest, CreatedUnderAParentItMeasuresFromItsRect) {
    // The pivot moves before the child exists, so the test covers placing a new child in a rect
    // that is not centred on its pivot.
    parent->SetPivot({0, 0});
    RectTransform* rt = Child();
    // Default anchors are the parent's centre: (200, 150) from its pivot at the bottom-left.
    ExpectNear(rt->position(), {200, 150}, "new child sits at the parent's centre");
    ExpectNear(rt->anchoredPosition(), {0, 0}, "with a zero anchored position");
}

namespace {
// What a layout group listens to.
class LayoutListener : public UIBehaviour {
public:
    void OnRectTransformDimensionsChange() override { ++dimensions; }
    void OnTransformChildrenChanged() override { ++children; }
    void OnTransformParentChanged() override { ++parents; }
    // Separate counters, so a test can tell which notification came and that it came once per
    // change.
    int dimensions = 0, children = 0, parents = 0;
};
}  // namespace

TEST_F(RectTransformTest, UIBehavioursHearSizeChildAndParentChanges) {
    auto* listener = parentGo->AddComponent<LayoutListener>();
    parent->SetSizeDelta({500, 300});
    // One change of size gives one call, even though the width alone differs.
    EXPECT_EQ(listener->dimensions, 1);
    parent->SetAnchoredPosition({10, 10});
    EXPECT_EQ(listener->dimensions, 1) << "moving is not resizing";

    RectTransform* a = Child("A");
    RectTransform* b = Child("B");
    // One call for each child added.
    EXPECT_EQ(listener->children, 2);
    b->SetAsFirstSibling();
    // Changing the order counts as a change of children too, since a layout group places them in
    // sibling order.
    EXPECT_EQ(listener->children, 3);

    // Added once A is already in place, so the count of parent changes starts from zero.
    auto* childListener = a->gameObject()->AddComponent<LayoutListener>();
    a->SetParent(b, false);
    EXPECT_EQ(childListener->parents, 1);
    // The old parent hears that A has left, though A stays below it as a grandchild.
    EXPECT_EQ(listener->children, 4);
}
