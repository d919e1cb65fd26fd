// A video row in its scenes: where it is when the child leaves for a video (the cell nearest the
// screen's centre, read from its name — as it is in "DownloadBrowser", one further elsewhere)
// and where it is when the child comes back; the developer browse toggle.
#include <gtest/gtest.h>

#include <string>

#include "app/browsers/VideoBrowserController.h"
#include "app/browsers/VideoItemCellView.h"
#include "app/catalog/BrowserManager.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/VideoBrowserKit.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "tests/app/browsers/ItemBrowserFixture.h"

using namespace app;
using namespace engine;

namespace {

namespace fs = std::filesystem;

// Checks that a row's place survives a trip to the player and that the developer toggle changes
// which folder it lists. The place is kept in BrowserManager under the row's browserId, written
// when a cell is tapped and again when the scene changes, and read by the new row when the scene
// is opened again. The tests therefore centre a known cell, tap, wait for the player, reopen the
// scene and compare the scroll position. This id names the downloads row, its object and its saved
// index alike.
constexpr const char* kDownloadRowId = "DownloadBrowser_videos";

// Gives the tests twenty videos and a downloads page of their own, next to the real browser
// scenes.
class VideoRow : public itemtest::ItemBrowserTest {
protected:
    void SetUp() override {
        ItemBrowserTest::SetUp();
        // A page of downloads whose video row names its cells "videoCell " + index.
        SceneManager::RegisterScene("DownloadBrowser", [](Scene&) {
            itembrowser::EnsureRunManagers();
            Transform* canvas = itembrowser::Page("home/Downloads", "HOME_MY_DOWNLOADS");
            auto* row = GameObject::Create(kDownloadRowId)->AddComponent<VideoBrowserController>();
            row->browserId = kDownloadRowId;
            row->scroller = itembrowser::SingleRow(canvas, true);
            row->cellTemplate = VideoItemCellView::Template("video");
            row->cellViewSize = itembrowser::kVideoCellSize;
            itembrowser::Finish(canvas);
        });
        // Two digits keep text order equal to number order, "v09" before "v10", so video 9 is the
        // cell at index 9. The text takes four of the eight bytes, the closing null included.
        for (int i = 0; i < 20; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "v%02d", i);
            WriteItem(AWS_ITEM_TYPE::VIDEO, name, name);
        }
    }

    VideoBrowserController* OpenRow(const std::string& scene) {
        // Coming back opens the same scene a second time in one test, so the count from the first
        // visit must not satisfy the wait.
        const int before = reloads;
        OpenScene(scene);
        auto* row = FindObjectOfType<VideoBrowserController>();
        if (!row || !PumpUntil([&] { return reloads > before; })) return nullptr;
        // Waits for the fade-in as well, since the callers go on to tap. Null means that the row
        // was missing or a wait ran out.
        return PumpUntil([&] { return Loaded<VideoItemCellView>(row); }) && WaitForFadeIn() ? row : nullptr;
    }
    // Where the row's view starts when the cell `index` has its leading edge at the middle.
    static float LeadingEdgeAtMiddle(VideoBrowserController* row, int index) {
        ui::RecyclingList* list = row->scroller.get();
        // Taking half the view's width from the cell's leading edge puts that edge in the middle.
        // In a view 1800 wide, an edge at 4000 gives 3100, while one at 500 gives -400, which the
        // clamp turns into 0 because the list cannot scroll before its start.
        const float at = list->GetScrollPositionForDataIndex(index, ui::RecyclingList::CellViewPosition::Before) -
                         0.5f * list->ScrollRectSize();
        return std::clamp(at, 0.0f, list->ScrollSize());
    }
};

TEST_F(VideoRow, ACellNameReadsAsItsIndexInTheDownloadsPageAndOneFurtherElsewhere) {
    struct Case {
        const char* name;
        const char* scene;
        int index;
    };
    // The scene decides both which prefix is taken off and whether one is added. "Cell 7" in
    // "VideoBrowser" leaves "7" and gives 8; "videoCell 7" in "DownloadBrowser" leaves "7" and
    // gives 7. Text that is no number counts as 0 and is not an error, so "Cell " gives 0 + 1 = 1.
    const Case cases[] = {
        {"videoCell 7", "DownloadBrowser", 7},
        {"Cell 7", "VideoBrowser", 8},
        {"Cell 0", "VideoBrowser_Layered", 1},
        {"videoCell 7", "VideoBrowser", 1},  // "video7" is no number: 0, then one more
        {"Cell 3", "DownloadBrowser", 0},    // "Cell 3" is no number there
        {"Cell ", "VideoBrowser", 1},
        {"First Padder", "DownloadBrowser", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoBrowserController::SavedIndexOf(c.name, c.scene), c.index) << c.name << " in " << c.scene;
}

TEST_F(VideoRow, BackFromAVideoOpenedInTheDownloadsPageTheRowShowsTheCellNearestTheCentre) {
    VideoBrowserController* row = OpenRow("DownloadBrowser");
    ASSERT_NE(row, nullptr);
    row->scroller->JumpToDataIndex(9, 0.5f, 0.5f);  // cell 9's centre at the screen's centre
    Frames(2);
    auto* centre = row->scroller->GetCellViewAtDataIndex(9);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->gameObject()->name(), "videoCell 9");
    // Deliberately not the centre cell: the saved index then tells whether the tap (8) or the
    // scene change (9) wrote last.
    auto* tapped = static_cast<VideoItemCellView*>(row->scroller->GetCellViewAtDataIndex(8));
    ASSERT_TRUE(Tap(tapped->button->gameObject()));
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"VideoPlayer"});
    // The tap saved its own index; the scene change then saved the centre's in its place.
    EXPECT_EQ(BrowserManager::instance()->GetBrowserIndex(kDownloadRowId), 9);

    ASSERT_TRUE(WaitForScene("VideoPlayer"));
    VideoBrowserController* back = OpenRow("DownloadBrowser");
    ASSERT_NE(back, nullptr);
    // The row does not return to exactly where it was left: cell 9 had its centre in the middle of
    // the view, and now has its leading edge there.
    EXPECT_NEAR(back->scroller->ScrollPosition(), LeadingEdgeAtMiddle(back, 9), 0.5f);
}

TEST_F(VideoRow, BackFromAVideoOpenedElsewhereTheRowShowsOneCellFurther) {
    VideoBrowserController* row = OpenRow("VideoBrowser");
    ASSERT_NE(row, nullptr);
    const std::string id = row->browserId;
    EXPECT_EQ(row->gameObject()->name(), id);
    // Cell 9 is centred, and outside the downloads page its name "Cell 9" reads as 9 + 1 = 10, the
    // index expected below.
    row->scroller->JumpToDataIndex(9, 0.5f, 0.5f);
    Frames(2);
    auto* tapped = static_cast<VideoItemCellView*>(row->scroller->GetCellViewAtDataIndex(10));
    ASSERT_TRUE(Tap(tapped->button->gameObject()));
    EXPECT_EQ(BrowserManager::instance()->GetBrowserIndex(id), 10);

    ASSERT_TRUE(WaitForScene("VideoPlayer"));
    VideoBrowserController* back = OpenRow("VideoBrowser");
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->scroller->ScrollPosition(), LeadingEdgeAtMiddle(back, 10), 0.5f);
}

TEST_F(VideoRow, ARowWithoutCellsSavesNothing) {
    fs::remove_all(store / "Videos");
    // Opened directly and not through OpenRow, which would wait for loaded cells.
    OpenScene("VideoBrowser");
    ASSERT_TRUE(WaitForFadeIn());
    auto* row = FindObjectOfType<VideoBrowserController>();
    ASSERT_NE(row, nullptr);
    // A name without a number would read as 1 in this scene, so a 4 that is still there shows that
    // nothing was written.
    BrowserManager::instance()->SetBrowserIndex(row->browserId, 4);
    row->OnChangingScene();
    EXPECT_EQ(BrowserManager::instance()->GetBrowserIndex(row->browserId), 4);
}

TEST_F(VideoRow, TheDeveloperToggleSwitchesToTheTestVideosInTwoTapsAndBack) {
    // These lie below "Videos" too, yet the ordinary row must still list 20 videos, as checked
    // below.
    WriteStoreFile("Videos/debug/swedish/test_clip.mp4", "test");
    WriteStoreFile("Videos/debug/swedish/test_clip_desc.txt", "title_swe:Test,type:VIDEO,");
    VideoBrowserController* row = OpenRow("VideoBrowser");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->currentPath, "Videos");
    ASSERT_EQ(row->_data->size(), 20u);
    GameObject* toggle = GameObject::Find("DebugButton");
    ASSERT_NE(toggle, nullptr);

    ASSERT_TRUE(Tap(toggle));  // one tap only arms it
    // Gives an unwanted reload time to happen. The same row object afterwards means that the scene
    // was not rebuilt.
    Frames(3);
    EXPECT_EQ(FindObjectOfType<VideoBrowserController>(), row);
    ASSERT_TRUE(Tap(toggle));
    EXPECT_EQ(PlayerPrefs::GetString("videoPath"), "Videos/debug");
    // The old pointer is compared but not followed, because its row goes away with the reloaded
    // scene. The new row may be there before its list, hence the check of _data.
    ASSERT_TRUE(PumpUntil([&] {
        auto* now = FindObjectOfType<VideoBrowserController>();
        return now && now != row && now->_data && now->_data->size() == 1;
    }));
    // Fetched again, since the checks and the call to ToggleDebugMode below need the row that is
    // alive now.
    row = FindObjectOfType<VideoBrowserController>();
    EXPECT_EQ(row->currentPath, "Videos/debug");
    EXPECT_EQ(row->_data->front().filePath, "Videos/debug/swedish/test_clip.mp4");
    EXPECT_TRUE(requestedScenes.empty());  // straight through the engine, no fade

    // Called directly, without the button and its arming tap, so one call is enough to switch
    // back.
    row->ToggleDebugMode();
    ASSERT_TRUE(PumpUntil([&] {
        auto* now = FindObjectOfType<VideoBrowserController>();
        return now && now != row && now->_data && now->_data->size() == 20;
    }));
    EXPECT_EQ(PlayerPrefs::GetString("videoPath"), "Videos");
}

}  // namespace
