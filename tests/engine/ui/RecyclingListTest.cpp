// RecyclingList with a delegate like the browsers' row controllers: 260-unit cells named
// "Cell " + index, on a canvas scaled so that the screen is 1920 canvas units wide (the 320 px
// test screen at 1/6). Drags go through the real EventSystem, fed frame by frame through Input.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UITestFixture.h"

using namespace engine;
using namespace engine::ui;
using namespace tumstest;

namespace {

// Sizes here are in canvas units; touches are fed in screen pixels, six units to the pixel in most
// of these tests.
constexpr float kCell = 260;
constexpr float kView = 1920;
constexpr float kMargin = 100;  // the list's default look-ahead on each side

class ColourCell : public RecyclingCellView {
public:
    // Copied from the controller's data whenever the cell is handed out, so a cell that was reused
    // without being filled again still shows its old text.
    std::string label;
    Ref<ui::Image> image;
    // Counts the calls, so a test can check that a refresh reached the cells once.
    int refreshes = 0;
    void RefreshCellView() override { ++refreshes; }
};

// The colour depends on the item and not on the cell object, so a reused cell has to be coloured
// again. The index must not be negative.
Color CellColour(int dataIndex) {
    static const Color palette[] = {Color(0.49f, 0.78f, 0.95f), Color(0.55f, 0.83f, 0.43f), Color(1.0f, 0.82f, 0.25f),
                                    Color(1.0f, 0.42f, 0.42f), Color(0.70f, 0.62f, 0.86f), Color(0.37f, 0.83f, 0.69f)};
    return palette[dataIndex % 6];
}

// A row controller: the list's delegate, with a log of what the list told it.
class RowController : public Behaviour, public IRecyclingListDelegate {
public:
    std::vector<std::string> labels;
    float cellSize = kCell;
    std::vector<std::string> log;
    std::vector<std::string> clicks;
    // Builds one cell from scratch: a root with the image and the cell component, and a face inset
    // by 20 on each side that carries the button. The click listener is added once per cell object
    // but reads the name at the time of the click, so a cell reused for another item reports that
    // item. It holds a pointer to this controller, which must stay alive and in place while its
    // cells can be clicked.
    CellViewPrefab prefab{"colour", [this](Transform* parent) {
                              GameObject* go = CreateUIObject("cell", parent);
                              auto* img = go->AddComponent<ui::Image>();
                              auto* cell = go->AddComponent<ColourCell>();
                              cell->image = img;
                              GameObject* face = CreateUIObject("Face", go->transform());
                              auto* rt = dynamic_cast<RectTransform*>(face->transform());
                              rt->StretchToParent();
                              rt->SetOffsetMin({20, 20});
                              rt->SetOffsetMax({-20, -20});
                              face->AddComponent<ui::Image>()->color = Color(1.0f, 0.97f, 0.9f);
                              auto* button = face->AddComponent<Button>();
                              button->onClick.Add([this, cell] { clicks.push_back(cell->gameObject()->name()); });
                              return go;
                          }};

    void Watch(RecyclingList* list) {
        list->cellViewWillRecycle.Add(this, [this](RecyclingCellView* c) { Note("recycle", c); });
        // One event serves both directions; the cell's active flag tells which one it was.
        list->cellViewVisibilityChanged.Add(this, [this](RecyclingCellView* c) { Note(c->active ? "show" : "hide", c); });
    }
    void Note(const std::string& what, RecyclingCellView* c) {
        // Writes what happened, the cell's instance id and its data index, parted by single
        // spaces. The drag test takes the lines apart again by the first and last space, so the
        // form has to stay the same here and in GetCellView.
        log.push_back(what + " " + std::to_string(c->GetInstanceID()) + " " + std::to_string(c->dataIndex));
    }

    int GetNumberOfCells(RecyclingList&) override { return static_cast<int>(labels.size()); }
    float GetCellViewSize(RecyclingList&, int) override { return cellSize; }
    RecyclingCellView* GetCellView(RecyclingList& scroller, int dataIndex, int) override {
        // Asks the list for a cell, which may be one that showed another item before. That is why
        // the name, label and colour are all set again below.
        auto* cell = scroller.GetCellView<ColourCell>(prefab);
        cell->gameObject()->SetName("Cell " + std::to_string(dataIndex));
        cell->label = labels[static_cast<size_t>(dataIndex)];
        cell->image->color = CellColour(dataIndex);
        log.push_back("get " + std::to_string(cell->GetInstanceID()) + " " + std::to_string(dataIndex));
        return cell;
    }
};

// Goes through the engine's own 8-bit conversion, so an expected colour can be compared with
// pixels read from the screen.
Rgba8 Pixel(Color c) {
    const Color32 p = c.ToColor32();
    return {p.r, p.g, p.b, p.a};
}

std::vector<std::string> Labels(const std::string& prefix, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

class RecyclingListTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // 320 / 1920: one canvas unit is a sixth of a pixel.
        canvas->GetComponent<Canvas>()->SetScaleFactor(static_cast<float>(kWidth) / kView);
        GameObject* rowObject = CreateRecyclingList("Row", canvas->transform());
        // The row covers 500 to 800 canvas units in height, about 83 to 133 px, so touches at y =
        // 100 px land on it.
        Place(rowObject, 0, 500, kView, 300);
        list = rowObject->GetComponent<RecyclingList>();
        row = GameObject::Create("RowController")->AddComponent<RowController>();
        row->labels = Labels("A", 1000);
        row->Watch(list);
        // No data is loaded here: a test sets spacing, padding or labels first and then calls
        // ReloadData.
        list->SetDelegate(row);
    }

    // Where a cell's leading edge lies from the view's leading edge, canvas units.
    float LeftInView(RecyclingCellView* c) const {
        Vector3 corners[4];
        c->rectTransform()->GetWorldCorners(corners);
        RectTransform* view = list->scrollRect()->viewRect();
        // Goes through world space into the view's own coordinates, which takes the canvas scale
        // out again. Corner 0 is the cell's lower left.
        return view->InverseTransformPoint(corners[0]).x - view->rect().xMin();
    }
    float WidthInCanvas(RecyclingCellView* c) const { return c->rectTransform()->rect().width; }

    std::vector<int> ShownIndices() const {
        std::vector<int> out;
        for (RecyclingCellView* c : list->ActiveCellViews()) out.push_back(c->dataIndex);
        return out;
    }
    // The items that touch the view or the margins beyond it, worked out from the geometry.
    std::vector<int> ExpectedIndices(int count, float spacing = 0, float padLeft = 0) const {
        const float pos = list->ScrollPosition();
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            // An item's leading edge in the content: the padding and one cell with its gap for
            // each item before it.
            const float lead = padLeft + static_cast<float>(i) * (kCell + spacing);
            // Both comparisons are strict, so an item that merely meets the border is left out. At
            // position 0 the border lies at 1920 + 100 = 2020: item 7 starts at 1820 and is in,
            // item 8 starts at 2080 and is out.
            if (lead + kCell > pos - kMargin && lead < pos + kView + kMargin) out.push_back(i);
        }
        return out;
    }
    int CellsUnderContainer() const {
        // Children without a cell component and cells waiting to be destroyed are passed over, so
        // the number can be held against the list's own count.
        int n = 0;
        for (Transform* t : list->container()->children())
            if (t->gameObject()->GetComponent<ColourCell>() && !t->gameObject()->IsDestroyPending()) ++n;
        return n;
    }
    // Inactive objects are included, so recycled cells that are not shown count as well.
    int LiveCells() const { return static_cast<int>(FindObjectsOfType<ColourCell>(true).size()); }

    // Holds the list's state against positions worked out independently from the item number. An
    // ASSERT that fails ends this helper and not the calling test, so a caller carries on after it
    // and may report more failures.
    void CheckCellsMatchTheView(const std::string& when, float spacing = 0, float padLeft = 0) {
        ASSERT_EQ(ShownIndices(), ExpectedIndices(static_cast<int>(row->labels.size()), spacing, padLeft)) << when;
        // Catches a cell left behind under the container that the list no longer counts as active.
        ASSERT_EQ(CellsUnderContainer(), list->ActiveCellCount()) << when;
        for (RecyclingCellView* c : list->ActiveCellViews()) {
            const float lead = padLeft + static_cast<float>(c->dataIndex) * (kCell + spacing);
            ASSERT_NEAR(LeftInView(c), lead - list->ScrollPosition(), 0.05f) << when << ", cell " << c->dataIndex;
            ASSERT_NEAR(WidthInCanvas(c), kCell, 1e-3) << when;
            ASSERT_EQ(c->gameObject()->name(), "Cell " + std::to_string(c->dataIndex));
            ASSERT_EQ(c->cellIndex, c->dataIndex);
        }
    }

    GameObject* canvas = nullptr;
    RecyclingList* list = nullptr;
    RowController* row = nullptr;
};

}  // namespace

TEST_F(RecyclingListTest, OnlyTheCellsInViewExistAndDraggingRecyclesThem) {
    list->ReloadData();
    Frame();
    // 1,000 items of 260 in a 1920-unit row: items 0 … 7 touch the view and its margin.
    EXPECT_EQ(ShownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // At the start there are no spare cells: the ones shown are the ones that exist.
    EXPECT_EQ(LiveCells(), 8);
    EXPECT_EQ(list->ContentSize(), 1000 * kCell);
    CheckCellsMatchTheView("after reload");

    // A finger drags the row to the left for 40 frames, lets go and the row glides to rest.
    const float y = 100;
    Frame([&] { Input::FeedTouchDown(0, {300, y}); });
    float x = 300;
    for (int i = 0; i < 40; ++i) {
        // 20 px per frame is 120 canvas units. The finger ends up at x = -500, far off the screen,
        // and the drag has to go on following it.
        x -= 20;
        Frame([&] { Input::FeedTouchMove(0, {x, y}); });
        CheckCellsMatchTheView("dragging, frame " + std::to_string(i));
    }
    Frame([&] { Input::FeedTouchUp(0, {x, y}); });
    int frames = 0;
    // The limit of 600 frames keeps the test from hanging if the row does not come to rest.
    while (list->scrollRect()->velocity().x != 0 && frames++ < 600) {
        Frame();
        CheckCellsMatchTheView("gliding, frame " + std::to_string(frames));
    }
    // The 40 moves cover at most 40 * 120 = 4800 units, so passing 8000 takes the glide as well.
    EXPECT_GT(list->ScrollPosition(), 8000) << "39 moves of 120 units and the glide";
    EXPECT_TRUE(row->clicks.empty()) << "a drag over a cell does not click it";

    // The same few cells served the whole way: each was recycled before it was handed out again.
    EXPECT_LE(list->CreatedCellCount(), 12);
    // A cell is either in view or in the pool; a higher number of live cells would mean that some
    // were lost.
    EXPECT_EQ(LiveCells(), list->ActiveCellCount() + list->RecycledCellCount());
    std::map<std::string, bool> shown;
    int recycles = 0;
    for (const std::string& line : row->log) {
        std::string what = line.substr(0, line.find(' '));
        // The id is the text between the first and the last space. For "get 17 3" that is
        // substr(4, 2), which gives "17".
        std::string id = line.substr(what.size() + 1, line.rfind(' ') - what.size() - 1);
        if (what == "get") {
            // An id not met before reads as false, so a new cell passes as well. A cell that was
            // shown must first have been hidden or recycled.
            ASSERT_FALSE(shown[id]) << "cell " << id << " handed out while in view";
        }
        if (what == "show") shown[id] = true;
        if (what == "recycle") {
            // A cell goes to the pool straight from being shown, so the recycle notice comes
            // before any hide notice for it.
            ASSERT_TRUE(shown[id]);
            ++recycles;
        }
        if (what == "hide") shown[id] = false;
    }
    // Past position 8000, some 30 items of 260 units have left the view and its margin of 100, so
    // 25 is a cautious bound.
    EXPECT_GT(recycles, 25);
}

TEST_F(RecyclingListTest, TappingACellClicksIt) {
    list->ReloadData();
    Frame();
    // Cell 2's face spans 540 … 760 canvas units, 90 … 127 px.
    Frame([] { Input::FeedTouchDown(0, {110, 100}); });
    // The point is (660, 600) in canvas units, inside cell 2, which spans 520 to 780. The release
    // comes at the same point, so this is a tap and not a drag.
    Frame([] { Input::FeedTouchUp(0, {110, 100}); });
    EXPECT_EQ(row->clicks, std::vector<std::string>{"Cell 2"});
}

struct JumpCase {
    const char* what;
    float spacing, padLeft;
    int dataIndex;
    // Both offsets are fractions: the first of the view's length, the second of the cell's.
    // Together they name the point of the view that a point of the cell should meet.
    float scrollerOffset, cellOffset;
    bool useSpacing;
    float expectedLead;  // where the item's leading edge lands from the view's leading edge
};

class RecyclingListJump : public RecyclingListTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(RecyclingListJump, PlacesTheItemWhereAsked) {
    const JumpCase& c = GetParam();
    // Spacing and padding have to be set before the reload that lays the items out.
    list->spacing = c.spacing;
    list->padding.left = c.padLeft;
    list->ReloadData();
    // With no tween given, the jump takes place within the call; the cell is looked up right after
    // it, before a frame has run.
    list->JumpToDataIndex(c.dataIndex, c.scrollerOffset, c.cellOffset, c.useSpacing);
    RecyclingCellView* cell = list->GetCellViewAtDataIndex(c.dataIndex);
    ASSERT_NE(cell, nullptr) << c.what;
    EXPECT_NEAR(LeftInView(cell), c.expectedLead, 0.05f) << c.what << ": at once";
    Frame();
    // Checked once more, since the frame's layout and scrolling must not shift the item from where
    // the jump put it.
    EXPECT_NEAR(LeftInView(cell), c.expectedLead, 0.05f) << c.what << ": after the frame";
    CheckCellsMatchTheView(c.what, c.spacing, c.padLeft);
}

// In the first case item 4 starts at 1040 and should land at 960, so the list scrolls to 80. With
// padding and spacing it starts at 45 + 4 * 310 = 1285 and the list scrolls to 325. Counting the
// spacing leaves the gap of 50 in front of the item. Centring gives 960 - 130 = 830. Item 1 would
// need position -700, so the list stays at 0 and the item at 260. The last item starts at 259740,
// but the list ends at 260000 - 1920 = 258080, which leaves the item at 1660.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecyclingListJump,
    ::testing::Values(
        JumpCase{"cell 4's leading edge at the middle", 0, 0, 4, 0.5f, 0, false, kView / 2},
        JumpCase{"the same with the video rows' spacing and padding", 50, 45, 4, 0.5f, 0, false, kView / 2},
        JumpCase{"the spacing before it counted", 50, 45, 10, 0, 0, true, 50},
        JumpCase{"the cell's centre at the middle", 0, 0, 20, 0.5f, 0.5f, false, kView / 2 - kCell / 2},
        JumpCase{"near the start: clamped to the start", 0, 0, 1, 0.5f, 0, false, kCell},
        JumpCase{"the last item: clamped to the end", 0, 0, 999, 0, 0, false, kView - kCell}));

TEST_F(RecyclingListTest, JumpTweensOverTimeAndADragStopsIt) {
    list->ReloadData();
    int completed = 0;
    const float target = 50 * kCell;
    list->JumpToDataIndex(50, 0, 0, false, RecyclingList::TweenType::EaseInOutQuad, 0.5f, [&] { ++completed; });
    std::vector<float> positions;
    for (int i = 0; i < 30; ++i) {
        Frame();
        positions.push_back(list->ScrollPosition());
        CheckCellsMatchTheView("tweening");
    }
    // The list must move forward in every frame of the tween, with no pause and no step back.
    for (size_t i = 1; i < positions.size(); ++i) EXPECT_GT(positions[i], positions[i - 1]);
    // Index 14 is the position after the 15th of 30 frames. The ease is symmetrical, so half the
    // time means half the way, 6500 of 13000.
    EXPECT_NEAR(positions[14], target / 2, 1.0f) << "half way at half time (in-out ease)";
    EXPECT_NEAR(positions.back(), target, 1e-3) << "there on the 30th frame, 0.5 s later";
    EXPECT_EQ(completed, 1);
    Frame();
    // The callback must not come again in the frames after the end.
    EXPECT_EQ(completed, 1);

    // A second jump that is still running when the finger comes down; it would need 60 frames to
    // finish.
    list->JumpToDataIndex(0, 0, 0, false, RecyclingList::TweenType::Linear, 1.0f, [&] { ++completed; });
    Frame();
    Frame([] { Input::FeedTouchDown(0, {160, 100}); });
    Frame([] { Input::FeedTouchMove(0, {170, 100}); });
    // Two moves of 10 px, well past the drag threshold, so this counts as a drag and not as a tap.
    Frame([] { Input::FeedTouchMove(0, {180, 100}); });
    EXPECT_FALSE(list->IsTweening()) << "the child took over";
    Frame([] { Input::FeedTouchUp(0, {180, 100}); });
    // Long enough for the jump to have ended if it had merely been paused; the count stays at the
    // one completion from before.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(completed, 1) << "a stopped jump never completes";
}

TEST_F(RecyclingListTest, ReloadDataKeepsNoStaleCell) {
    list->ReloadData();
    // Scrolled away from the start, so that the return to 0 on reload can be seen.
    list->SetScrollPosition(20 * kCell);
    Frame();
    const int created = list->CreatedCellCount();
    // A copy, since the reload replaces the list's own set of active cells.
    const auto before = list->ActiveCellViews();
    // The same number of items with different labels: the layout stays alike, and a cell that was
    // not filled again would show by its label.
    row->labels = Labels("B", 1000);
    // The log now holds this reload alone, so its recycle lines can be counted.
    row->log.clear();
    list->ReloadData();
    EXPECT_EQ(list->ScrollPosition(), 0) << "reloaded at its start";
    int recycled = 0;
    for (auto& line : row->log)
        if (line.rfind("recycle", 0) == 0) ++recycled;
    EXPECT_EQ(recycled, static_cast<int>(before.size())) << "every cell in view was recycled";
    for (RecyclingCellView* c : list->ActiveCellViews()) {
        EXPECT_EQ(static_cast<ColourCell*>(c)->label, "B" + std::to_string(c->dataIndex));
        const std::string shown = "show " + std::to_string(c->GetInstanceID()) + " " + std::to_string(c->dataIndex);
        // Being handed out is not enough: the show notice must come too, with the new index.
        EXPECT_NE(std::find(row->log.begin(), row->log.end(), shown), row->log.end()) << "told it is shown";
    }
    EXPECT_EQ(list->CreatedCellCount(), created) << "the same cells, reused";
    CheckCellsMatchTheView("reloaded");

    // The argument is a fraction of the scrollable length, so 1 opens the list at its end.
    list->ReloadData(1.0f);
    EXPECT_NEAR(list->ScrollPosition(), list->ScrollSize(), 1e-3);
    EXPECT_EQ(ShownIndices().back(), 999);
    CheckCellsMatchTheView("reloaded at the end");

    int refreshed = 0;
    list->RefreshActiveCellViews();
    for (RecyclingCellView* c : list->ActiveCellViews()) refreshed += static_cast<ColourCell*>(c)->refreshes;
    // One refresh per active cell. The sum also shows that the reloads before did not call
    // RefreshCellView on these cells.
    EXPECT_EQ(refreshed, list->ActiveCellCount());
}

TEST_F(RecyclingListTest, ChangingTheDataCountShrinksThePool) {
    list->ReloadData();
    Frame();
    EXPECT_EQ(LiveCells(), 8);
    row->labels = Labels("C", 3);
    list->ReloadData();
    Frame();
    EXPECT_EQ(list->ActiveCellCount(), 3);
    EXPECT_EQ(list->RecycledCellCount(), 0);
    EXPECT_EQ(LiveCells(), 3) << "the cells the short list does not need are gone";
    // Three cells take 780 of the 1920 units, so there is nothing to scroll.
    EXPECT_EQ(list->ScrollSize(), 0);

    // An empty list must leave no cells behind, and must still grow again afterwards.
    row->labels.clear();
    list->ReloadData();
    Frame();
    EXPECT_EQ(LiveCells(), 0);
    EXPECT_EQ(CellsUnderContainer(), 0);

    row->labels = Labels("D", 1000);
    list->ReloadData();
    Frame();
    CheckCellsMatchTheView("grown again");

    // The delegate still offers 1,000 items here, so the list has to drop its own count and not
    // ask again.
    list->ClearAll();
    Frame();
    EXPECT_EQ(LiveCells(), 0);
    EXPECT_EQ(list->NumberOfCells(), 0) << "empty until the next reload";
}

TEST_F(RecyclingListTest, VerticalListsRunTopToBottom) {
    GameObject* colObject = CreateRecyclingList("Column", canvas->transform(), RecyclingList::ScrollDirection::Vertical);
    Place(colObject, 0, 0, 600, 400);
    auto* column = colObject->GetComponent<RecyclingList>();
    column->spacing = 10;
    column->padding.top = 20;
    // With no look-ahead the view alone decides which cells exist, so the expected set below has
    // no margins.
    column->lookAheadBefore = column->lookAheadAfter = 0;
    auto* rows = GameObject::Create("Rows")->AddComponent<RowController>();
    rows->labels = Labels("R", 50);
    rows->cellSize = 100;
    column->SetDelegate(rows);
    column->ReloadData();
    column->SetScrollPosition(555);
    Frame();
    RectTransform* view = column->scrollRect()->viewRect();
    // Item i's top edge lies at 20 + 110·i from the content's top; the view shows 555 … 955.
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i) {
        const float top = 20 + 110.0f * static_cast<float>(i);
        // Item 4 ends at 560, just past 555, and item 8 starts at 900, before 955, so items 4 to 8
        // are shown. The step of 110 is the cell size and the spacing.
        if (top + 100 > 555 && top < 955) expected.push_back(i);
    }
    std::vector<int> shown;
    for (RecyclingCellView* c : column->ActiveCellViews()) {
        shown.push_back(c->dataIndex);
        Vector3 corners[4];
        c->rectTransform()->GetWorldCorners(corners);
        // Corner 1 is the upper left. The y axis points up, so the distance from the view's top is
        // the top edge minus the corner.
        const float fromTop = view->rect().yMax() - view->InverseTransformPoint(corners[1]).y;
        EXPECT_NEAR(fromTop, 20 + 110.0f * static_cast<float>(c->dataIndex) - 555, 0.05f);
        EXPECT_NEAR(c->rectTransform()->rect().width, 600, 1e-3) << "cells fill the column's width";
    }
    EXPECT_EQ(shown, expected);
    // 50 cells have 49 gaps between them: 20 + 5000 + 490 = 5510.
    EXPECT_NEAR(column->ContentSize(), 20 + 50 * 100 + 49 * 10, 1e-3);
}

TEST_F(RecyclingListTest, DrawsTheRowOfColouredCellsWithASlider) {
    // 960 px at half a pixel per unit is again 1920 canvas units, so the row keeps its width while
    // the picture gets finer.
    Screen::SetSize(960, 540);
    canvas->GetComponent<Canvas>()->SetScaleFactor(0.5f);
    Frame();
    list->spacing = 50;
    list->padding.left = 45;
    list->ReloadData();
    list->JumpToDataIndex(4, 0.5f, 0, false);
    // A slider under the row: track, fill, handle.
    GameObject* sliderObject = CreateUIObject("Slider", canvas->transform());
    Place(sliderObject, 160, 200, 1600, 120);
    auto* slider = sliderObject->AddComponent<Slider>();
    MakeImage("Track", sliderObject, 0, 40, 1600, 40, Color(0.18f, 0.19f, 0.28f));
    GameObject* fillArea = CreateUIObject("Fill Area", sliderObject->transform());
    Place(fillArea, 0, 40, 1600, 40);
    // Made without a size, since it is then stretched over its area; the slider takes over its
    // extent through fillRect.
    GameObject* fill = MakeImage("Fill", fillArea, 0, 0, 0, 0, Color(0.37f, 0.83f, 0.69f))->gameObject();
    dynamic_cast<RectTransform*>(fill->transform())->StretchToParent();
    GameObject* handleArea = CreateUIObject("Handle Slide Area", sliderObject->transform());
    Place(handleArea, 0, 0, 1600, 120);
    GameObject* handle = MakeImage("Handle", handleArea, 0, 0, 120, 120, Color(1.0f, 0.82f, 0.25f))->gameObject();
    auto* handleRect = dynamic_cast<RectTransform*>(handle->transform());
    handleRect->SetPivot({0.5f, 0.5f});
    handleRect->SetSizeDelta({120, 0});
    slider->fillRect = dynamic_cast<RectTransform*>(fill->transform());
    slider->handleRect = handleRect;
    // 0.3 of the 1600 units is 480, so the fill ends at 160 + 480 = 640 units, or 320 px.
    slider->SetValue(0.3f);
    Frame();
    const std::string path = std::string(TUMS_BINARY_DIR) + "/uikit-row-and-slider.png";
    bool written = false;
    // The picture is taken during the next frame. The callback refers to a local variable, so that
    // frame has to run before the test returns.
    Graphics::CaptureScreenshot(path, [&](const Result<void>& r) { written = static_cast<bool>(r); });
    Frame();
    EXPECT_TRUE(written) << path;
    engine::Image img = Screen();
    // Canvas units are 1/2 px now. Cell 4's leading edge is at the middle of the row; the
    // handle (60 px wide) sits on the fill's end.
    auto px = [](float units) { return static_cast<int>(units / 2); };
    RecyclingCellView* cell4 = list->GetCellViewAtDataIndex(4);
    ASSERT_NE(cell4, nullptr);
    const Rgba8 c4 = Pixel(CellColour(4));
    // Three pixels inside the cell's leading edge at 480 px, at a height within the row, which
    // covers 250 to 400 px here.
    EXPECT_TRUE(Near(At(img, px(kView / 2) + 3, px(650)), c4, 3));
    // The gap of 50 units is 25 px wide, so three pixels before the edge lies in it.
    EXPECT_FALSE(Near(At(img, px(kView / 2) - 3, px(650)), c4, 3)) << "the gap before it";
    // At 280 px, clear of the handle, which covers 290 to 350 px. The height of 260 units is the
    // middle of the fill, which runs from 240 to 280.
    EXPECT_TRUE(Near(At(img, px(160 + 1600 * 0.3f) - 40, px(260)), Pixel(Color(0.37f, 0.83f, 0.69f)), 3))
        << "the fill runs to the value";
    // At 400 px, well past the handle, where the track has to show instead.
    EXPECT_FALSE(Near(At(img, px(160 + 1600 * 0.3f) + 80, px(260)), Pixel(Color(0.37f, 0.83f, 0.69f)), 3))
        << "and no further";
}
