// Layout groups, LayoutElement and ContentSizeFitter, laid out by the layout pass of the real
// frame loop. Positions are read in the group's own coordinates (canvas units at scale 1).
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITestFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace tumstest;

namespace {

// A value of -1 leaves that property unset on the LayoutElement, so {} asks for nothing and {-1,
// 50, -1} sets a preferred size alone.
struct Sizes {
    float min = -1, preferred = -1, flexible = -1;
};

// A child's rect in its parent's coordinates.
Rect InParent(GameObject* child) {
    // A rect is measured from its own pivot and localPosition places that pivot in the parent, so
    // adding the two gives the rect in the parent's coordinates. Rotation and scale are left out,
    // which holds as long as the tests set neither.
    auto* rt = dynamic_cast<RectTransform*>(child->transform());
    const Rect& r = rt->rect();
    const Vector3 p = rt->localPosition();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}
// The child must have a parent with a RectTransform: the cast's result is used unchecked.
const Rect& ParentRect(GameObject* child) { return dynamic_cast<RectTransform*>(child->transform()->parent())->rect(); }
// Distances of a child's edges from its parent's left and top edges.
float FromLeft(GameObject* child) { return InParent(child).x - ParentRect(child).x; }
// The y axis points up, so the distance from the top is the difference of the two upper edges. It
// grows downwards, in the order a column is filled.
float FromTop(GameObject* child) { return ParentRect(child).yMax() - InParent(child).yMax(); }

class LayoutTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // A group object placed from the canvas's bottom-left corner.
    template <typename G>
    G* MakeGroup(const char* name, float w, float h, GameObject* parent = nullptr) {
        GameObject* go = CreateUIObject(name, (parent ? parent : canvas)->transform());
        Place(go, 0, 0, w, h);
        return go->AddComponent<G>();
    }
    // Takes any component, so the different group classes can all be passed; the child goes under
    // that component's object. Leaving the height out leaves it unset.
    GameObject* Child(Component* group, const char* name, Sizes width, Sizes height = {}) {
        GameObject* go = CreateUIObject(name, group->transform());
        auto* le = go->AddComponent<LayoutElement>();
        le->minWidth = width.min;
        le->preferredWidth = width.preferred;
        le->flexibleWidth = width.flexible;
        le->minHeight = height.min;
        le->preferredHeight = height.preferred;
        le->flexibleHeight = height.flexible;
        return go;
    }
    GameObject* canvas = nullptr;
};

// The cases a row of two children meets; the group's rect is 300 x 100.
struct RowCase {
    const char* what;
    // The order is left, right, top, bottom, as the right-aligned case shows: {0, 20, 0, 0} keeps
    // 20 free at the right.
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    bool forceExpandWidth;
    Sizes a, b;
    float ax, aw, bx, bw;  // expected from the group's left edge
};

class RowLayout : public LayoutTest, public ::testing::WithParamInterface<RowCase> {};

}  // namespace

TEST_P(RowLayout, PlacesAndSizesChildrenAlongTheRow) {
    const RowCase& c = GetParam();
    auto* row = MakeGroup<HorizontalLayoutGroup>("Row", 300, 100);
    row->padding = c.padding;
    row->spacing = c.spacing;
    row->childAlignment = c.alignment;
    row->childForceExpandWidth = c.forceExpandWidth;
    // Forced expansion is off across the row, so the flag taken from the case is the one that
    // varies. The children's heights are given but not checked here.
    row->childForceExpandHeight = false;
    GameObject* a = Child(row, "A", c.a, {10, 40, -1});
    GameObject* b = Child(row, "B", c.b, {10, 40, -1});
    // The layout pass runs inside the frame, so the rects are read after it.
    Frame();
    const Rect ra = InParent(a), rb = InParent(b);
    EXPECT_NEAR(FromLeft(a), c.ax, 1e-3) << c.what;
    EXPECT_NEAR(ra.width, c.aw, 1e-3) << c.what;
    EXPECT_NEAR(FromLeft(b), c.bx, 1e-3) << c.what;
    EXPECT_NEAR(rb.width, c.bw, 1e-3) << c.what;
}

// Centred: 300 - 20 leaves 280, the content takes 50 + 5 + 100 = 155, and half of the 125 left
// over plus the padding gives 72.5. By weight: 200 spare units split 1 to 3 make 50 + 50 and 50 +
// 150. Forced: 100 spare units give 50 to each child. Too little room: the minimums take 200 of
// 300, and the other 100 is a quarter of the 400 between minimum and preferred, so 100 + 25 and
// 100 + 75. Below the minimum the row overflows, ending at 400. Negative padding: -45 + 100 + 50 =
// 105.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowLayout,
    ::testing::Values(
        RowCase{"preferred sizes from the left", {10, 10, 0, 0}, 5, TextAnchor::UpperLeft, false, {-1, 50, -1}, {-1, 100, -1}, 10, 50, 65, 100},
        RowCase{"centred when there is room", {10, 10, 0, 0}, 5, TextAnchor::MiddleCenter, false, {-1, 50, -1}, {-1, 100, -1}, 72.5f, 50, 127.5f, 100},
        RowCase{"right-aligned", {0, 20, 0, 0}, 0, TextAnchor::LowerRight, false, {-1, 50, -1}, {-1, 100, -1}, 130, 50, 180, 100},
        RowCase{"room shared by flexible weight", {}, 0, TextAnchor::UpperLeft, false, {-1, 50, 1}, {-1, 50, 3}, 0, 100, 100, 200},
        RowCase{"forced expansion shares equally", {}, 0, TextAnchor::UpperLeft, true, {-1, 50, -1}, {-1, 150, -1}, 0, 100, 100, 200},
        RowCase{"too little room: between min and preferred", {}, 0, TextAnchor::UpperLeft, false, {100, 200, -1}, {100, 400, -1}, 0, 125, 125, 175},
        RowCase{"never below the minimum", {}, 0, TextAnchor::UpperLeft, false, {200, 250, -1}, {200, 250, -1}, 0, 200, 200, 200},
        RowCase{"negative padding starts before the edge", {-45, 0, 0, 0}, 50, TextAnchor::UpperLeft, false, {-1, 100, -1}, {-1, 100, -1}, -45, 100, 105, 100}));

TEST_F(LayoutTest, ColumnHeightsAndCrossAxisSizing) {
    auto* column = MakeGroup<VerticalLayoutGroup>("Column", 200, 300);
    column->padding = {10, 20, 30, 0};
    column->spacing = 10;
    column->childForceExpandHeight = false;
    column->childForceExpandWidth = false;
    GameObject* a = Child(column, "A", {-1, 80, -1}, {-1, 50, -1});
    // B wants 400, more than the column is wide, and is flexible across; that makes it the case
    // where the inner width replaces the preferred one.
    GameObject* b = Child(column, "B", {-1, 400, 1}, {-1, 70, -1});
    Frame();
    // Top to bottom from the top padding.
    EXPECT_NEAR(FromTop(a), 30, 1e-3);
    EXPECT_NEAR(InParent(a).height, 50, 1e-3);
    // Top padding 30, A's height 50 and spacing 10.
    EXPECT_NEAR(FromTop(b), 90, 1e-3);
    // Across: preferred width when not flexible, the inner width (200 - 30) when flexible.
    EXPECT_NEAR(InParent(a).width, 80, 1e-3);
    EXPECT_NEAR(FromLeft(a), 10, 1e-3);
    EXPECT_NEAR(InParent(b).width, 170, 1e-3);
}

TEST_F(LayoutTest, ChildrenOutOfTheLayoutAndUncontrolledSizes) {
    auto* row = MakeGroup<HorizontalLayoutGroup>("Row", 300, 100);
    // The group now places its children but leaves their widths alone, so the sizes set by hand
    // below count.
    row->childControlWidth = false;
    row->childForceExpandWidth = false;
    row->spacing = 10;
    GameObject* a = Child(row, "A", {});
    GameObject* hidden = Child(row, "Hidden", {});
    GameObject* badge = Child(row, "Badge", {});
    GameObject* b = Child(row, "B", {});
    dynamic_cast<RectTransform*>(a->transform())->SetSizeDelta({40, 20});
    dynamic_cast<RectTransform*>(b->transform())->SetSizeDelta({60, 20});
    hidden->SetActive(false);
    badge->GetComponent<LayoutElement>()->ignoreLayout = true;
    auto* badgeRect = dynamic_cast<RectTransform*>(badge->transform());
    // An offset the row would not give it, so a layout pass that touched the badge would show.
    badgeRect->SetAnchoredPosition({77, 0});
    Frame();
    EXPECT_NEAR(FromLeft(a), 0, 1e-3);
    EXPECT_NEAR(InParent(a).width, 40, 1e-3) << "its own size is kept";
    // A's width of 40 and one gap of 10. Had either skipped child been counted, B would lie
    // further right.
    EXPECT_NEAR(FromLeft(b), 50, 1e-3) << "the inactive and the ignoring child take no room";
    EXPECT_NEAR(badgeRect->anchoredPosition().x, 77, 1e-3) << "an ignoring child is left where it is";

    hidden->SetActive(true);
    Frame();
    // The hidden child comes in between A and B with its width of 100, which it has from its
    // creation since no size was set here, and brings one more gap: 160.
    EXPECT_NEAR(FromLeft(b), 50 + 100 + 10, 1e-3) << "activating a child lays out again";
}

TEST_F(LayoutTest, ContentSizeFitterFollowsChildrenAndIdleFramesCostNoRebuild) {
    // The height of 10 is a mere starting value that the fitter replaces.
    auto* column = MakeGroup<VerticalLayoutGroup>("Content", 200, 10);
    column->childForceExpandHeight = false;
    column->spacing = 5;
    column->padding = {0, 0, 10, 10};
    auto* rt = dynamic_cast<RectTransform*>(column->transform());
    // With the pivot on the top edge, the content grows downwards and its top stays where it is.
    rt->SetPivot({0.5f, 1});
    auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(Child(column, "Row", {}, {-1, 100, -1}));
    Frame();
    EXPECT_NEAR(rt->rect().height, 10 + 3 * 100 + 2 * 5 + 10, 1e-3);

    rows.push_back(Child(column, "Row", {}, {-1, 100, -1}));
    Frame();
    EXPECT_NEAR(rt->rect().height, 10 + 4 * 100 + 3 * 5 + 10, 1e-3) << "a new child grows the content";

    // A plain field is assigned, with no call to mark the layout dirty, so the frame has to notice
    // the change by itself. The rows then add up to 40 + 3 * 100 = 340.
    rows[0]->GetComponent<LayoutElement>()->preferredHeight = 40;
    Frame();
    EXPECT_NEAR(rt->rect().height, 10 + 340 + 15 + 10, 1e-3) << "a changed LayoutElement is noticed";
    EXPECT_NEAR(FromTop(rows[1]), 10 + 40 + 5, 1e-3);

    // Two frames follow, so that a removal taking effect late in the first is laid out by the
    // second. What remains is 40 + 2 * 100 = 240 with two gaps.
    Object::Destroy(rows[3]);
    Frame();
    Frame();
    EXPECT_NEAR(rt->rect().height, 10 + 240 + 10 + 10, 1e-3) << "a destroyed child shrinks it";

    // The counter has been running since before this point, so the test compares it with its
    // earlier value and not with zero.
    const int before = LayoutRebuilder::rebuildCount();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), before) << "nothing changed, nothing laid out";
}

TEST_F(LayoutTest, NestedRowsReportTheirSizesToTheColumn) {
    auto* column = MakeGroup<VerticalLayoutGroup>("Column", 300, 300);
    column->childForceExpandHeight = false;
    // The 10 x 10 size must not survive: the column sets it from what the row reports for its
    // children.
    auto* row = MakeGroup<HorizontalLayoutGroup>("Row", 10, 10, column->gameObject());
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    Child(row, "A", {-1, 50, -1}, {-1, 120, -1});
    Child(row, "B", {-1, 50, -1}, {-1, 80, -1});
    GameObject* after = Child(column, "After", {}, {-1, 30, -1});
    Frame();
    EXPECT_NEAR(InParent(row->gameObject()).height, 120, 1e-3) << "the row is as tall as its tallest child";
    // The row starts at the top and the column has no spacing set, so the next child begins right
    // below the 120 high row.
    EXPECT_NEAR(FromTop(after), 120, 1e-3);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    auto* grid = MakeGroup<GridLayoutGroup>("Grid", 170, 200);
    grid->cellSize = {50, 40};
    grid->spacing = {10, 5};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, "Cell", {}));
    Frame();
    // Flexible: (170 + 10) / 60 = 3 columns; rows from the top-left.
    auto at = [&](int i) {
        return Vector2{FromLeft(cells[i]), FromTop(cells[i])};
    };
    EXPECT_EQ(at(0), Vector2(0, 0));
    EXPECT_EQ(at(2), Vector2(120, 0));
    // The fourth cell wraps to the second row, one cell height and one gap down: 40 + 5 = 45.
    EXPECT_EQ(at(3), Vector2(0, 45));
    EXPECT_NEAR(InParent(cells[4]).width, 50, 1e-3);

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    // Marks the grid for a new layout after its fields were changed, before the frame that lays it
    // out.
    grid->SetDirty();
    Frame();
    // Two columns take 50 + 10 + 50 = 110 units and stay at the grid's left, so the right-hand
    // column starts at 60 and not at the far edge of the 170 wide grid.
    EXPECT_EQ(at(0), Vector2(60, 0)) << "two columns, filled from the right";
    EXPECT_EQ(at(1), Vector2(0, 0));
    // The fifth cell opens the third row: two steps of 45 down, again in the right-hand column.
    EXPECT_EQ(at(4), Vector2(60, 90));
}

// The layout sources of a group's children are found once and kept: a source added to a child
// later, one destroyed, a swap of the children and a changed sprite of a kept one all count.
TEST_F(LayoutTest, SourcesAddedRemovedOrReorderedLaterAreNoticed) {
    auto* row = MakeGroup<HorizontalLayoutGroup>("Row", 300, 100);
    row->childForceExpandWidth = false;
    GameObject* a = Child(row, "A", {-1, 50, -1});
    GameObject* b = CreateUIObject("B", row->transform());
    Frame();
    EXPECT_NEAR(FromLeft(b), 50, 1e-3);

    auto* le = b->AddComponent<LayoutElement>();
    le->preferredWidth = 70;
    GameObject* c = Child(row, "C", {-1, 10, -1});
    Frame();
    EXPECT_NEAR(FromLeft(c), 120, 1e-3) << "a LayoutElement added to a child later";

    b->transform()->SetSiblingIndex(0);
    Frame();
    EXPECT_NEAR(FromLeft(a), 70, 1e-3) << "the children swapped";

    le->preferredWidth = 30;
    Frame();
    EXPECT_NEAR(FromLeft(a), 30, 1e-3) << "a kept source's value is read live";
    le->SetEnabled(false);
    Frame();
    EXPECT_NEAR(FromLeft(a), 0, 1e-3) << "a disabled source gives no size";
    le->SetEnabled(true);
    Frame();
    EXPECT_NEAR(FromLeft(a), 30, 1e-3);
    Object::Destroy(le);
    Frame();
    Frame();
    EXPECT_NEAR(FromLeft(a), 0, 1e-3) << "a destroyed source";
}
