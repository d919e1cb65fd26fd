// The beta navigation's row of every video: listed from the store, cells named and given their
// records, the row centred on the video last opened, and the developer switch.
#include "app/shell/NavigationScroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/catalog/AWSHandler.h"
#include "app/shell/IVideoItemCell.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/shell/HomeFixture.h"

using app::DataManager;
using app::NavigationScroller;
using engine::ui::RecyclingList;

namespace {

// A cell that keeps what the row told it.
class RecordingCell : public engine::ui::RecyclingCellView, public app::IVideoItemCell {
public:
    // Overwritten by each SetData, so after reuse it names the video the cell shows now.
    std::string filePath;
    // The counters are not reset on reuse; tests therefore ask for more than zero, not for an
    // exact number.
    int cleared = 0;
    int recycled = 0;
    void SetData(const app::VideoItemData& record) override { filePath = record.filePath; }
    void ClearImage() override { ++cleared; }
    void WillRecycle() override { ++recycled; }
};

// The factory names the object plain "cell", so a name such as "videoCell 6" shows that the cell
// was renamed after it was made.
engine::ui::CellViewPrefab RecordingCellTemplate() {
    return {"video", [](engine::Transform* parent) {
                auto* go = engine::ui::CreateUIObject("cell", parent);
                go->AddComponent<RecordingCell>();
                return go;
            }};
}

// Fills the store with twelve Swedish videos and then, through Build, lays out the list and waits
// until all of them are listed. A test that cares where the row starts sets DataManager::dataIndex
// before Build, because the position is settled while the row loads.
class NavigationScrollerTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Speak(engine::SystemLanguage::Swedish);
        for (int i = 0; i < 12; ++i) {
            char name[16];
            // The leading zero keeps name order equal to number order: unpadded, v10 would sort
            // before v2 and the cell at index 2 would show the wrong video.
            std::snprintf(name, sizeof name, "v%02d", i);
            // Three files for each video make 36 in the store, yet the list must end up with 12
            // cells, one for each video.
            for (const char* suffix : {".mp4", "_thumb.jpg", "_desc.txt"})
                WriteStoreFile(std::string("Videos/swedish/") + name + suffix, "x");
        }
        engine::GameObject::Create("AWSHandler")->AddComponent<app::AWSHandler>();
    }
    // A 1000-unit-wide row (cells 260 long) and its scroller, as the scene builds them.
    void Build() {
        auto* canvas = engine::ui::CreateUIObject("Canvas");
        auto* listObject = engine::ui::CreateRecyclingList("AllVideos", canvas->transform());
        // At 260 units a cell, fewer than four whole cells fit in 1000, so twelve need scrolling
        // and some have to be reused.
        static_cast<engine::ui::RectTransform*>(listObject->transform())->SetSizeDelta({1000, 300});
        list = listObject->GetComponent<RecyclingList>();
        scroller = engine::GameObject::Create("NavigationScroller")->AddComponent<NavigationScroller>();
        // The list and the template are handed over before the next frame runs, so the scroller
        // has both when its frames begin.
        scroller->scroller = list;
        scroller->cellViewPrefab = RecordingCellTemplate();
        ASSERT_TRUE(PumpUntil([&] { return list->NumberOfCells() == 12; }));
        Frames(2);
    }
    // Null when there is no such cell or it is of another type, so callers assert the result
    // before using it.
    RecordingCell* CellAt(int index) { return dynamic_cast<RecordingCell*>(list->GetCellViewAtDataIndex(index)); }

    RecyclingList* list = nullptr;
    NavigationScroller* scroller = nullptr;
};

TEST_F(NavigationScrollerTest, TheRowIsCentredOnTheVideoLastOpened) {
    // Index 6 has enough cells on both sides to be truly centred. Without spacing its middle is 6
    // * 260 + 130 = 1690, so the view starts at 1190, well inside the 0 to 2120 range.
    DataManager::dataIndex = 6;
    Build();
    RecordingCell* cell = CellAt(6);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject()->name(), "videoCell 6");
    EXPECT_EQ(cell->filePath, "Videos/swedish/v06.mp4");
    // Before gives the cell's leading edge; half a cell more gives its middle, which is compared
    // with the middle of the view.
    const float cellMiddle = list->GetScrollPositionForDataIndex(6, RecyclingList::CellViewPosition::Before) +
                             NavigationScroller::kCellSize / 2;
    EXPECT_NEAR(list->ScrollPosition() + list->ScrollRectSize() / 2, cellMiddle, 0.5f);
}

TEST_F(NavigationScrollerTest, CellsLeavingTheViewLetGoAndRecycledOnesAreTold) {
    DataManager::dataIndex = 0;
    Build();
    RecordingCell* first = CellAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->filePath, "Videos/swedish/v00.mp4");
    // Jumping to the end moves cell 0 out of view in one step, which forces it to be let go.
    list->SetScrollPosition(list->ScrollSize());
    Frames(2);
    // The pointer is used after its cell has left the view, so this relies on the list keeping its
    // cells for reuse instead of destroying them.
    EXPECT_GT(first->recycled, 0);
    EXPECT_GT(first->cleared, 0);
    RecordingCell* last = CellAt(11);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->filePath, "Videos/swedish/v11.mp4");
    EXPECT_EQ(last->gameObject()->name(), "videoCell 11");
}

TEST_F(NavigationScrollerTest, TheDeveloperSwitchStoresTheTestFolderAndOpensTheVideoBrowser) {
    // The scene has to be registered before the switch is used; an empty builder will do, as only
    // the active scene's name is checked.
    engine::SceneManager::RegisterScene("VideoBrowser", [](engine::Scene&) {});
    Build();
    scroller->ToggleDebugMode();
    EXPECT_EQ(engine::PlayerPrefs::GetString(NavigationScroller::kVideoPathKey), "Videos/debug");
    Frame();
    EXPECT_EQ(ActiveScene(), "VideoBrowser");  // at once, without a fade
}

}  // namespace
