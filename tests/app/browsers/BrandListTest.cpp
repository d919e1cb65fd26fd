// The brand page's rows from its brand item list: which rows each kind gets, what each row
// holds, the keys built from the names, the loader's current item lists, the tint, and the
// order of rows under the page.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/browsers/BrandBrowserUILink.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/BrowserManager.h"
#include "app/scenes/SceneKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/browsers/BrandPageFixture.h"

using namespace app;
using namespace engine;
using brandtest::Names;

namespace {

// Writes a brand item list into the store, opens the brand page scene and checks the rows, keys,
// tint and layout that come out of it. OpenPage runs a test's settings callback before the page
// starts, and WaitForRows then pumps frames until the page raises its reload, so rows are read
// only after that. The reload counter belongs to the fixture and keeps counting when a test opens
// a second page. Results are read from the page's own lists, from the shared AWSHandler and
// BrowserManager instances, and from the child order under the page's parent transform.
std::vector<size_t> RowSizes(const std::vector<Ref<BrandBrowserController>>& rows) {
    std::vector<size_t> out;
    // A null row counts as 0 entries, which no expected list contains, so it shows up as a
    // mismatch instead of a crash.
    for (auto& row : rows) out.push_back(row ? row->_data.size() : 0u);
    return out;
}

// Names in child order, which is the order of rows on the page. Objects already marked for
// destruction can still hang under the parent until they are removed, so they are left out.
std::vector<std::string> ChildNames(Transform* parent) {
    std::vector<std::string> out;
    for (Transform* child : parent->children())
        if (!child->gameObject()->IsDestroyPending()) out.push_back(child->gameObject()->name());
    return out;
}

// Each vector holds the expected entries per row, top to bottom, and an empty one means the kind
// gets no row. loaderVideos is kept apart because a data limit shortens the rows but not the
// loader's list: 12 videos with a limit of 10 give one row of 10 and 12 in the loader.
struct RowsCase {
    const char* what;
    std::string list;
    bool useDataLimit;
    std::vector<size_t> videoRows, bookRows, songRows;
    size_t loaderVideos;
};

class BrandRows : public brandtest::BrandPageTest, public ::testing::WithParamInterface<RowsCase> {};

// Rows are filled in blocks of 30 and a short remainder joins the last row instead of starting its
// own: 65 videos give 30 and 35, 60 give 30 and 30, and 29 songs stay in one row.
TEST_P(BrandRows, EachKindGetsItsRows) {
    const RowsCase& c = GetParam();
    WriteBrandList("testbrand", c.list);
    BrandBrowserLayered* page = OpenPage("testbrand", [&](BrandBrowserLayered& p) {
        p.useDataLimit = c.useDataLimit;
        p.dataLimit = 10;
    });
    ASSERT_NE(page, nullptr);
    // The counter starts at 0 in each test, so this waits for the first reload. An empty list has
    // to raise it too, or its case would time out here.
    ASSERT_TRUE(WaitForRows(0)) << c.what;
    EXPECT_EQ(RowSizes(page->videoBrowser), c.videoRows) << c.what;
    EXPECT_EQ(RowSizes(page->bookBrowser), c.bookRows) << c.what;
    EXPECT_EQ(RowSizes(page->musicBrowser), c.songRows) << c.what;
    // The player walks all the brand's videos, whatever the rows show.
    ASSERT_NE(AWSHandler::instance(), nullptr);
    EXPECT_EQ(AWSHandler::instance()->videoData.size(), c.loaderVideos) << c.what;
    EXPECT_EQ(page->videoDataList.size(), c.loaderVideos) << c.what;

    // Video rows first, then books, then songs, then the spacer.
    std::vector<std::string> expected;
    // A row's object is named after the brand, the kind and its index within that kind, so
    // numbering starts again at 0 for books and for songs.
    for (size_t b = 0; b < c.videoRows.size(); ++b) expected.push_back("testbrand_BrandBrowser_Layered_videobrowser_" + std::to_string(b));
    for (size_t b = 0; b < c.bookRows.size(); ++b) expected.push_back("testbrand_BrandBrowser_Layered_bookbrowser_" + std::to_string(b));
    for (size_t b = 0; b < c.songRows.size(); ++b) expected.push_back("testbrand_BrandBrowser_Layered_musicbrowser_" + std::to_string(b));
    expected.push_back("Spacer");
    EXPECT_EQ(ChildNames(page->browserParent.get()), expected) << c.what;
    // The same name is the row's id in the browser manager. The spacer is only layout and is never
    // registered.
    for (const std::string& id : expected) {
        if (id == "Spacer") continue;
        EXPECT_TRUE(BrowserManager::instance()->ContainsBrowser(id)) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BrandRows,
    ::testing::Values(
        RowsCase{"no books section", "videos:a.mp4:b.mp4,music:s.wav", false, {2}, {}, {1}, 2},
        RowsCase{"29 songs", "videos:a.mp4,music:" + Names("s", 29, ".wav"), false, {1}, {}, {29}, 1},
        RowsCase{"65 videos", "videos:" + Names("v", 65, ".mp4") + ",books:x.book", false, {30, 35}, {1}, {}, 65},
        RowsCase{"exactly two rows", "videos:" + Names("v", 60, ".mp4"), false, {30, 30}, {}, {}, 60},
        RowsCase{"no videos", "books:x.book:y.book,music:s.wav", false, {}, {2}, {1}, 0},
        RowsCase{"data limit", "videos:" + Names("v", 12, ".mp4") + ",books:" + Names("b", 25, ".book"), true, {10}, {10}, {}, 12},
        RowsCase{"an empty name ends the names", "videos:a.mp4::b.mp4", false, {1}, {}, {}, 1},
        RowsCase{"the later section counts", "videos:a.mp4:b.mp4,books:x.book,videos:c.mp4", false, {1}, {1}, {}, 1},
        RowsCase{"spaces around names and sections", " videos: a.mp4 : b.mp4 ,\n music:s.wav\n", false, {2}, {}, {1}, 2},
        RowsCase{"an empty list", "", false, {}, {}, {}, 0},
        RowsCase{"names that could leave the data folder are skipped",
                 "videos:../../x.mp4:ok.mp4:/abs.mp4:a\x01z.mp4:..:y.mp4,books:../b.book,music:\\s.wav", false, {2}, {}, {}, 2},
        RowsCase{"a list far beyond any brand is cut", "videos:" + Names("v", 10000, ".mp4"), false,
                 std::vector<size_t>(10, 30), {}, {}, 300}),
    [](const ::testing::TestParamInfo<RowsCase>& info) {
        // Turns the description into a legal and still unique test name, so "65 videos" becomes
        // 65_videos.
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

using BrandPage = brandtest::BrandPageTest;

TEST_F(BrandPage, KeysFollowTheStoreLayoutAndTestContentItsFolders) {
    // Each kind has a debug/ name, because each moves it to a different place, and "../x.mp4" sits
    // before c.mp4 so that a skipped name leaves a gap in the numbering.
    WriteBrandList("testbrand", "videos:a.mp4:debug/t.mp4:../x.mp4:c.mp4,books:b.book:debug/tb.book,music:s.wav:debug/ts.wav");
    BrandBrowserLayered* page = OpenPage("testbrand");
    ASSERT_TRUE(WaitForRows(0));
    EXPECT_TRUE(log_->Contains("Getting BrandList: file://" + store.string() + "/BrandList/swedish/testbrand_item_list.txt"));

    // Joins an entry's three keys into one string, so a failure prints the whole entry.
    auto keys = [](const std::vector<BrandItemData>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.filePath + " " + e.thumbPath + " " + e.descPath);
        return out;
    };
    // For a Swedish video the debug folder moves in front of the language folder, giving
    // Videos/debug/swedish/t.mp4.
    EXPECT_EQ(keys(page->videoData),
              (std::vector<std::string>{
                  "Videos/swedish/a.mp4 Videos/swedish/a_thumb.jpg Videos/swedish/a_desc.txt",
                  "Videos/debug/swedish/t.mp4 Videos/debug/swedish/t_thumb.jpg Videos/debug/swedish/t_desc.txt",
                  "Videos/swedish/c.mp4 Videos/swedish/c_thumb.jpg Videos/swedish/c_desc.txt"}));
    // Books swap the language folder for debug but keep the platform folder, here "pc"; songs
    // below have no platform folder to keep.
    EXPECT_EQ(keys(page->bookData),
              (std::vector<std::string>{"Books/swedish/pc/b.book Books/swedish/pc/b_thumb.jpg Books/swedish/pc/b_desc.txt",
                                        "Books/debug/pc/tb.book Books/debug/pc/tb_thumb.jpg Books/debug/pc/tb_desc.txt"}));
    EXPECT_EQ(keys(page->musicData),
              (std::vector<std::string>{"Music/swedish/s.wav Music/swedish/s_thumb.jpg Music/swedish/s_desc.txt",
                                        "Music/debug/ts.wav Music/debug/ts_thumb.jpg Music/debug/ts_desc.txt"}));

    // The current lists keep each name's position in the list, a skipped name included.
    const AWSHandler* loader = AWSHandler::instance();
    ASSERT_EQ(loader->videoData.size(), 3u);
    // Positions count from 0 over the raw list: a is 0, debug/t is 1, the skipped name is 2 and c
    // is 3, although c is the third element of the vector.
    EXPECT_EQ(loader->videoData[2], (VideoData{3, "Videos/swedish/c.mp4", "Videos/swedish/c_thumb.jpg", {}}));
    EXPECT_EQ(page->videoDataList, loader->videoData);
    ASSERT_EQ(loader->bookData.size(), 2u);
    EXPECT_EQ(loader->bookData[1].url, "Books/debug/pc/tb.book");
    ASSERT_EQ(loader->songData.size(), 2u);
    EXPECT_EQ(loader->songData[0].imageUrl, "Music/swedish/s_thumb.jpg");
    // Every video row links to the brand's complete video list, not just to the entries it shows.
    for (auto& row : page->videoBrowser) EXPECT_EQ(row->scroller->gameObject()->GetComponent<BrandBrowserUILink>()->videoData, loader->videoData);
}

TEST_F(BrandPage, OnlyTheSwedishFolderMovesATestVideo) {
    // Has to come before the page opens, as the fixture's set-up chose Swedish. The list itself is
    // then looked up in the english folder.
    Config::Global().Set("app.language", "English");
    WriteBrandList("testbrand", "videos:debug/t.mp4", "english");
    BrandBrowserLayered* page = OpenPage("testbrand");
    ASSERT_TRUE(WaitForRows(0));
    ASSERT_EQ(page->videoData.size(), 1u);
    // Here debug/ simply stays part of the name, behind the language folder, where a Swedish page
    // would give Videos/debug/swedish/t.mp4.
    EXPECT_EQ(page->videoData[0].filePath, "Videos/english/debug/t.mp4");
}

TEST_F(BrandPage, OnlyVideosBuildsVideoRowsOnly) {
    WriteBrandList("testbrand", "videos:a.mp4,books:b.book,music:s.wav");
    BrandBrowserLayered* page = OpenPage("testbrand", [](BrandBrowserLayered& p) { p.onlyVideos = true; });
    ASSERT_TRUE(WaitForRows(0));
    EXPECT_EQ(RowSizes(page->videoBrowser), std::vector<size_t>{1});
    // The book names are not even turned into entries, so the setting does more than hide rows.
    EXPECT_TRUE(page->bookBrowser.empty() && page->musicBrowser.empty() && page->bookData.empty());
}

// No brand list is written and no reload awaited: the tint depends on the brand key alone and is
// in place after the one frame OpenPage runs. An unknown key and an empty one both fall back to
// mint.
TEST_F(BrandPage, BackgroundTakesTheBrandsTint) {
    struct Tint {
        const char* brand;
        Color colour;
    };
    const Tint tints[] = {{"tumsarna", kit::palette::sky},      {"flakko", kit::palette::sky},
                          {"ruddelo", kit::palette::mint},      {"vintrup", kit::palette::lavender},
                          {"hubbe", kit::palette::sun},         {"christmas", Color::white()},
                          {"someone_else", kit::palette::mint}, {"", kit::palette::mint}};
    for (const Tint& t : tints) {
        OpenPage(t.brand);
        auto* background = GameObject::Find("Background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetComponent<ui::Image>()->color, t.colour) << t.brand;
    }
}

TEST_F(BrandPage, AConfiguredChristmasPageOrSetBrandKeepsItsKey) {
    WriteBrandList("christmas", "videos:snow.mp4");
    WriteBrandList("flakko", "videos:roll.mp4");
    // The argument is the brand picked in DataManager, while the callback presets the page's own
    // name. A preset "christmas" wins over the picked brand by itself.
    BrandBrowserLayered* page = OpenPage("tumsarna", [](BrandBrowserLayered& p) { p.brandName = "christmas"; });
    ASSERT_TRUE(WaitForRows(0));
    EXPECT_EQ(page->brandName, "christmas");
    ASSERT_EQ(page->videoData.size(), 1u);
    EXPECT_EQ(page->videoData[0].filePath, "Videos/swedish/snow.mp4");

    page = OpenPage("tumsarna", [](BrandBrowserLayered& p) {
        p.brandName = "flakko";
        // Any other preset key needs this flag to win over the picked brand.
        p.setBrand = true;
    });
    // The first page already raised one reload, so waiting for more than 0 would return at once,
    // before the second page has its rows.
    ASSERT_TRUE(WaitForRows(1));
    ASSERT_EQ(page->videoData.size(), 1u);
    EXPECT_EQ(page->videoData[0].filePath, "Videos/swedish/roll.mp4");
}

// Each new row goes in directly below the header and pushes the earlier ones down. The rows are
// made as video 0, video 1, music 0, so they end up as music 0, video 1, video 0, with the footer
// below them.
TEST_F(BrandPage, RowsUnderAParentIndexComeInReverseAndTheSpacerStaysLast) {
    WriteBrandList("testbrand", "videos:" + Names("v", 65, ".mp4") + ",music:s.wav");
    BrandBrowserLayered* page = OpenPage("testbrand", [](BrandBrowserLayered& p) {
        // Header and footer are made before the page starts, so both are already children when the
        // first row looks for its place.
        auto* header = ui::CreateUIObject("Header", p.browserParent.get());
        ui::CreateUIObject("Footer", p.browserParent.get());
        p.addUnderParentIndex = true;
        p.parentIndexing = header->transform();
    });
    ASSERT_TRUE(WaitForRows(0));
    EXPECT_EQ(ChildNames(page->browserParent.get()),
              (std::vector<std::string>{"Header", "testbrand_BrandBrowser_Layered_musicbrowser_0",
                                        "testbrand_BrandBrowser_Layered_videobrowser_1",
                                        "testbrand_BrandBrowser_Layered_videobrowser_0", "Footer", "Spacer"}));
}

TEST_F(BrandPage, GameObjectsGiveARowGameEntriesThatOpenTheirScenes) {
    WriteBrandList("testbrand", "videos:a.mp4");
    BrandBrowserLayered* page = OpenPage("testbrand", [](BrandBrowserLayered& p) {
        std::vector<Ref<GameObject>> games = {GameObject::Create("SnowmanGame"), GameObject::Create("TrainGame")};
        // The init-capture copies the old template before the assignment replaces it; capturing
        // the page by reference instead would make the new template call itself without end.
        p.rowControllerTemplate = [inner = p.rowControllerTemplate, games](Transform* parent) {
            GameObject* go = inner(parent);
            // Set while the row is being built, so the game objects are there before the row fills
            // its data.
            go->GetComponent<BrandBrowserController>()->preloadedGameItems = games;
            return go;
        };
    });
    ASSERT_TRUE(WaitForRows(0));
    BrandBrowserController* row = page->videoBrowser[0].get();
    // One video plus two games, with the games appended after the videos.
    ASSERT_EQ(row->_data.size(), 3u);
    EXPECT_FALSE(row->_data[0].isGame);
    EXPECT_TRUE(row->_data[1].isGame && row->_data[1].filePath.empty() && row->_data[1].thumbPath.empty());
    EXPECT_EQ(row->_data[1].gameSceneName, "SnowmanGame");
    // The icon path is the game object's name with "_icon" added, and the scene name is the
    // object's name as it stands.
    EXPECT_EQ(row->_data[2].gameIconPath, "TrainGame_icon");
    EXPECT_FALSE(log_->Contains("preloadedGameItems is null"));

    auto* game = dynamic_cast<BrandItemCellView*>(row->scroller->GetCellViewAtDataIndex(2));
    ASSERT_NE(game, nullptr);
    // The fade-in image covers the screen and would take the touch, so the tap has to wait until
    // it is gone.
    ASSERT_TRUE(PumpUntil([] { return GameObject::Find("FadeImage") == nullptr; }));
    // A real touch down and up at the button's centre, which also proves that the button can be
    // reached on screen, unlike a direct Press.
    ASSERT_TRUE(Tap(game->button->gameObject()));
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"TrainGame"});
    // The tap also stores the tapped entry's index, 2 for TrainGame, under the row's id.
    EXPECT_EQ(BrowserManager::instance()->GetBrowserIndex(row->browserID), 2);
}

TEST_F(BrandPage, RowsGetTheirKindsSpacingAndPadding) {
    WriteBrandList("testbrand", "videos:a.mp4,books:b.book,music:s.wav");
    BrandBrowserLayered* page = OpenPage("testbrand", [](BrandBrowserLayered& p) {
        // Both settings reach the video row only; the book and song rows keep their own left
        // padding of -45.
        p.videoSpacing = 70;
        p.leftPadding = 33;
    });
    ASSERT_TRUE(WaitForRows(0));
    ui::RecyclingList* videos = page->videoBrowser[0]->scroller.get();
    EXPECT_EQ(videos->spacing, 70);
    EXPECT_EQ(videos->padding.left, 33);
    for (auto* row : {page->bookBrowser[0].get(), page->musicBrowser[0].get()}) {
        EXPECT_EQ(row->scroller->padding.left, -45);
        // Books are type 2 and songs type 1, though book rows come first on the page.
        EXPECT_EQ(row->typeOfData, row == page->bookBrowser[0].get() ? 2 : 1);
    }
    // Without game objects a row logs that it has none.
    EXPECT_EQ(log_->Count("preloadedGameItems is null"), 3);
}

}  // namespace
