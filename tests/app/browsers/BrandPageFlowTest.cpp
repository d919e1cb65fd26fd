// The brand page as a child uses it: the demo store served over HTTP on loopback, a tap on a
// video, the player scene, back, and a second visit; positions kept per row and for the page;
// a list that cannot be fetched; a hostile list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/browsers/BrandBrowserUILink.h"
#include "app/browsers/BrowserTag.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/BrowserManager.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/NetworkChecker.h"
#include "app/scenes/SceneKit.h"
#include "app/shell/TransitionManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/browsers/BrandPageFixture.h"
#include "tests/app/catalog/LoaderFixture.h"

using namespace app;
using namespace engine;

namespace {

namespace fs = std::filesystem;

// The demo-store target builds this folder; the test that uses it looks for its .stamp file first
// and fails with a hint when the folder was never built.
const fs::path kDemoStore = TUMS_BINARY_DIR "/demo-store";

// A missing file reads as an empty string, so the failure shows only in the check that uses the
// text. Binary mode keeps the bytes as they are on disk.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Adds the way to the player and back to the brand page's test bed, so a test can leave the page
// by a tap and look at what the next visit restores.
class BrandPageFlow : public brandtest::BrandPageTest {
protected:
    void SetUp() override {
        BrandPageTest::SetUp();
        // The players come with their own scenes; until then a stand-in with a back button.
        if (!SceneManager::HasScene("VideoPlayer"))
            SceneManager::RegisterScene("VideoPlayer", [](Scene&) {
                kit::MainCamera(kit::palette::night);
                kit::BackButton(kit::ScreenCanvas()->transform());
                kit::SceneTransitions();
            });
    }

    // Pumps frames because a scene change is only requested at first; it returns true once the
    // active scene has the name.
    bool WaitForScene(const std::string& name) {
        return PumpUntil([&] { return SceneManager::GetActiveScene().name() == name; });
    }
    // Opens a brand page and waits until every cell in view has its picture and description.
    BrandBrowserLayered* OpenLoadedPage(const std::string& brand) {
        // The reload count is taken before the page opens, so the wait can tell this page's rows
        // from those of an earlier visit in the same test.
        const int before = reloads;
        BrandBrowserLayered* page = OpenPage(brand);
        if (!page || !WaitForRows(before)) return nullptr;
        // Any wait that runs out gives null, so callers need only one check. The fade is waited
        // for last because a tap on the page has to reach the cell beneath it.
        return PumpUntil([&] { return AllCellsLoaded(page); }) && WaitForFadeIn() ? page : nullptr;
    }
    // Back from the stand-in player, once its fade-in no longer covers the screen.
    void GoBackFromPlayer() {
        // A failed ASSERT leaves only this helper, not the test that called it; the caller notices
        // at its next wait for the brand page's scene.
        ASSERT_TRUE(WaitForFadeIn());
        ASSERT_TRUE(Tap(GameObject::Find("BackButton")));
    }
    // Where a cell's leading edge lies, from its row's leading edge, in canvas units.
    static float LeadFromRowStart(BrandItemCellView* cell, BrandBrowserController* row) {
        // Zero means the cell starts flush with the row's visible area, and a negative value means
        // it is cut off at the start. A cell at 500 in a view that starts at 80 gives 420.
        return cell->rectTransform()->worldRect().x - row->scroller->scrollRect()->viewRect()->worldRect().x;
    }
};

TEST_F(BrandPageFlow, TheThirdVideoOpensThePlayerAndBackShowsItAgainWithoutFetchingPicturesTwice) {
    ASSERT_TRUE(fs::is_regular_file(kDemoStore / ".stamp")) << "build the demo-store target first";
    brandtest::StoreServer host(kDemoStore);
    UseBaseAddress(host.base());
    const std::string list = ReadText(kDemoStore / "BrandList/swedish/tumsarna_item_list.txt");

    BrandBrowserLayered* page = OpenLoadedPage("tumsarna");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(host.Count("/BrandList/swedish/tumsarna_item_list.txt"), 1);
    ASSERT_EQ(page->videoBrowser.size(), 1u);
    BrandBrowserController* row = page->videoBrowser[0].get();
    EXPECT_EQ(row->browserID, "tumsarna_BrandBrowser_Layered_videobrowser_0");
    ASSERT_EQ(row->_data.size(), 32u);
    EXPECT_FALSE(page->bookBrowser.empty());
    EXPECT_FALSE(page->musicBrowser.empty());
    // Taken once all cells in view are loaded, so no request of the first visit is still to come.
    // The last check of the test compares against this number.
    const int picturesFetched = host.Count("_thumb.jpg");
    EXPECT_GT(picturesFetched, 5);

    // Data indexes start at 0, so the third video is 2. The cast also gives null when no cell is
    // held for that index.
    auto* third = dynamic_cast<BrandItemCellView*>(row->scroller->GetCellViewAtDataIndex(2));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->gameObject()->name(), "Cell 2");
    // Kept from before the tap, because the check below compares pointers: the player must get the
    // cell's own item, not an equal copy.
    const Ref<AWSItem> loaderOfThird = third->awsItem;
    const auto expectedEntries =
        DescriptionFile::Parse(ReadText(kDemoStore / "Videos/swedish/pimmi_in_the_meadow_desc.txt"));
    ASSERT_TRUE(expectedEntries);
    ASSERT_TRUE(Tap(third->button->gameObject()));

    // The whole list is compared, so a second request from the same tap would fail too. The scene
    // itself changes only in later frames.
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"VideoPlayer"});
    // The video ID is the base address plus the bare file name, without the "Videos/swedish/"
    // folder that the item's path keeps.
    EXPECT_EQ(DataManager::videoID, host.base() + "pimmi_in_the_meadow.mp4");
    EXPECT_EQ(DataManager::descriptionData, *expectedEntries);
    ASSERT_TRUE(DataManager::currentAWSItem);
    EXPECT_EQ(DataManager::currentAWSItem.get(), loaderOfThird.get());
    EXPECT_EQ(DataManager::currentAWSItem->path, "Videos/swedish/pimmi_in_the_meadow.mp4");
    EXPECT_EQ(DataManager::dataIndex, 2);
    EXPECT_EQ(DataManager::lastScene, "BrandBrowser_Layered");
    // The player walks the brand's videos in list order.
    const auto& videos = AWSHandler::instance()->videoData;
    ASSERT_EQ(videos.size(), 32u);
    // The entry's own number matches its place in the list, and its paths are relative to the base
    // address, unlike the video ID above.
    EXPECT_EQ(videos[2], (VideoData{2, "Videos/swedish/pimmi_in_the_meadow.mp4",
                                    "Videos/swedish/pimmi_in_the_meadow_thumb.jpg", {}}));
    EXPECT_NE(list.find("all_the_friends.mp4"), std::string::npos);
    EXPECT_EQ(videos.back().url, "Videos/swedish/all_the_friends.mp4");
    EXPECT_EQ(BrowserManager::instance()->GetBrowserIndex(row->browserID), 2);

    ASSERT_TRUE(WaitForScene("VideoPlayer"));
    GoBackFromPlayer();
    const int reloadsBefore = reloads;
    ASSERT_TRUE(WaitForScene("BrandBrowser_Layered"));
    // The page is looked up anew because the first visit's objects went with their scene; the old
    // page, row and cell pointers must not be used from here on.
    page = FindObjectOfType<BrandBrowserLayered>();
    ASSERT_TRUE(WaitForRows(reloadsBefore));
    ASSERT_TRUE(PumpUntil([&] { return AllCellsLoaded(page); }));
    row = page->videoBrowser[0].get();
    auto* again = dynamic_cast<BrandItemCellView*>(row->scroller->GetCellViewAtDataIndex(2));
    ASSERT_NE(again, nullptr);
    const float lead = LeadFromRowStart(again, row);
    EXPECT_GE(lead, 0.0f);
    // With the check above, this asks that the stretch from the cell's leading edge to 330 units
    // past it lies inside the row. A row 1800 units wide would allow a lead from 0 to 1470.
    EXPECT_LE(lead + 330.0f, row->scroller->ScrollRectSize());
    // Every picture of the second visit came from its stored copy.
    EXPECT_EQ(host.Count("_thumb.jpg"), picturesFetched);
}

TEST_F(BrandPageFlow, BackAfterTheFifthVideoPutsCellFourAtTheMiddleAndOtherRowsAtTheirStart) {
    for (int i = 0; i < 12; ++i) WriteVideo("v" + std::to_string(i), "Film " + std::to_string(i));
    // In the list, commas part the kinds and colons part the names. The three books are there to
    // give the page a second row whose position can be checked.
    WriteBrandList("testbrand", "videos:" + brandtest::Names("v", 12, ".mp4") + ",books:b0.book:b1.book:b2.book");
    BrandBrowserLayered* page = OpenLoadedPage("testbrand");
    ASSERT_NE(page, nullptr);
    auto* fifth = dynamic_cast<BrandItemCellView*>(page->videoBrowser[0]->scroller->GetCellViewAtDataIndex(4));
    ASSERT_NE(fifth, nullptr);
    ASSERT_TRUE(Tap(fifth->button->gameObject()));
    ASSERT_EQ(requestedScenes, std::vector<std::string>{"VideoPlayer"});
    // The row saved its middle cell when the change began; the tap then put the opened one.
    EXPECT_TRUE(log_->Contains("CellNumber: "));
    // Checked before the scene changes: 4 is the tapped cell's data index, and it must have
    // replaced the middle cell saved under the same key.
    EXPECT_EQ(BrowserManager::instance()->GetBrowserIndex("testbrand_BrandBrowser_Layered_videobrowser_0"), 4);

    ASSERT_TRUE(WaitForScene("VideoPlayer"));
    GoBackFromPlayer();
    const int before = reloads;
    ASSERT_TRUE(WaitForScene("BrandBrowser_Layered"));
    page = FindObjectOfType<BrandBrowserLayered>();
    ASSERT_TRUE(WaitForRows(before));
    Frames(2);
    BrandBrowserController* videos = page->videoBrowser[0].get();
    auto* cell4 = dynamic_cast<BrandItemCellView*>(videos->scroller->GetCellViewAtDataIndex(4));
    ASSERT_NE(cell4, nullptr);
    // The cell's leading edge, not its centre, lies at half the row's width: in a row 1800 units
    // wide the lead would be 900, give or take 0.5.
    EXPECT_NEAR(LeadFromRowStart(cell4, videos), videos->scroller->ScrollRectSize() / 2, 0.5f);
    EXPECT_EQ(page->bookBrowser[0]->scroller->ScrollPosition(), 0.0f);

    // Leaving without a tap saves the middle one of the cells the row holds.
    videos->scroller->SetScrollPosition(1500);
    // Names are gathered in the container's child order, and children that are not item cells are
    // left out, since they would shift the middle.
    std::vector<std::string> inRow;
    for (Transform* t : videos->scroller->container()->children())
        if (t->gameObject()->GetComponent<BrandItemCellView>()) inRow.push_back(t->gameObject()->name());
    ASSERT_FALSE(inRow.empty());
    // Dropping the five characters of "Cell " leaves the data index. With an even number of cells
    // the later middle one counts: of Cell 3 to Cell 8, element 6 / 2 = 3 is "Cell 6", so 6.
    const int middle = std::stoi(inRow[inRow.size() / 2].substr(5));
    // Raising the event directly starts the change without a tap, so no opened cell replaces the
    // saved middle one. The save happens inside this call, as the checks follow with no frame
    // between.
    EventHandler::OnLoadScene("VideoPlayer");
    EXPECT_TRUE(log_->Contains("CellNumber: " + std::to_string(middle)));
    EXPECT_EQ(BrowserManager::instance()->GetBrowserIndex(videos->browserID), middle);
}

TEST_F(BrandPageFlow, ThePageComesBackAtTheHeightItWasLeftAt) {
    // No media files are written for these 300 names; the test waits for the rows alone and never
    // for pictures.
    WriteBrandList("testbrand", "videos:" + brandtest::Names("v", 300, ".mp4"));
    BrandBrowserLayered* page = OpenPage("testbrand");
    ASSERT_TRUE(WaitForRows(0));
    auto* tag = FindObjectOfType<BrowserTag>();
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->browserID, "BrandBrowser_Layered_testbrand");
    Frames(2);
    // Moves the content directly instead of dragging it. The value is saved when the scene change
    // is announced, under a key that includes the brand.
    tag->scrollRect->content->SetAnchoredPosition({0, 1200});
    EventHandler::OnLoadScene("VideoPlayer");
    EXPECT_TRUE(log_->Contains("SAVING SCROLL POSITION: BrandBrowser_Layered_testbrand 1200"));
    EXPECT_EQ(BrowserManager::instance()->GetBrowserPosition(tag->browserID), (Vector2{0, 1200}));

    ASSERT_TRUE(WaitForScene("VideoPlayer"));
    // Read only after the player scene has taken over, so the rows waited for below belong to the
    // new page.
    const int before = reloads;
    page = OpenPage("testbrand");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitForRows(before));
    Frames(2);
    tag = FindObjectOfType<BrowserTag>();
    EXPECT_NEAR(tag->scrollRect->content->anchoredPosition().y, 1200.0f, 1.0f);
}

struct LostCase {
    // Used in failure messages and as the test's name suffix, so it must be unique and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char* what;
    bool hang;  // the host takes the request and never answers (the 6 s time-out)
};

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class BrandPageLost : public BrandPageFlow, public ::testing::WithParamInterface<LostCase> {};

TEST_P(BrandPageLost, AListThatCannotBeFetchedReportsLostConnectivityAndBuildsNothing) {
    const LostCase& c = GetParam();
    // The list's time-out is 6 s of real time: the engine clock, racing ahead here, has no say.
    const auto started = std::chrono::steady_clock::now();
    auto realSeconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    std::unique_ptr<loadertest::LoopbackHttpServer> host;
    if (c.hang) {
        host = std::make_unique<loadertest::LoopbackHttpServer>(200, "", true);
        UseBaseAddress(host->address() + "/");
    } else {
        UseBaseAddress("http://127.0.0.1:" + std::to_string(loadertest::ClosedLoopbackPort()) + "/");
    }
    BrandBrowserLayered* page = OpenPage("tumsarna");
    ASSERT_NE(page, nullptr);
    NetworkChecker* checker = NetworkChecker::instance();
    ASSERT_NE(checker, nullptr);
    if (c.hang) {
        ASSERT_TRUE(PumpUntil([&] { return host->requestCount() == 1; }));
        while (Time::time < 7.0f) Frame();
        if (realSeconds() < 5.5) {
            EXPECT_TRUE(checker->connectionAvaible) << "given up before its 6 s";
        }
    }
    ASSERT_TRUE(PumpUntil([&] { return !checker->connectionAvaible; }, 20)) << c.what;
    if (c.hang) {
        EXPECT_GE(realSeconds(), 6.0);
    }
    EXPECT_LT(realSeconds(), 15.0);
    EXPECT_TRUE(log_->Contains(c.hang ? "timed out" : "onnect")) << c.what;
    Frames(30);
    EXPECT_EQ(reloads, 0) << c.what;
    EXPECT_TRUE(page->browserParent->children().empty()) << c.what;
    EXPECT_TRUE(page->videoBrowser.empty() && page->bookBrowser.empty() && page->musicBrowser.empty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, BrandPageLost,
                         ::testing::Values(LostCase{"refused", false}, LostCase{"silent", true}),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.what); });

TEST_F(BrandPageFlow, AHostileListBuildsWhatIsSoundAndWritesNothingOutsideTheDataDirectory) {
    WriteVideo("ok", "Bra film");
    // What the escaping names would reach on the host, were they ever asked for.
    WriteStoreFile("x_thumb.jpg", brandtest::Jpeg(8, 8, {0, 0, 0, 255}));
    WriteStoreFile("x_desc.txt", "title_swe:Fel,type:VIDEO,");
    // Of the five videos only two are to be built: "ok.mp4" and the one with "%2f", which stays
    // undecoded and so is a plain file name. Every book and song name climbs out with "../".
    WriteBrandList("testbrand", "videos:../../x.mp4:ok.mp4:..%2f..%2fx.mp4:/etc/x.mp4:a\\b.mp4,books:../../../x.book,"
                                "music:" + brandtest::Names("../s", 50, ".wav"));
    brandtest::StoreServer host(store);
    UseBaseAddress(host.base());
    // Listed after the store is written and before the page opens, so any difference later comes
    // from the page. The data directory is left out, as the page may write there.
    const auto outsideBefore = brandtest::FilesUnder(tmp.path, {data});

    BrandBrowserLayered* page = OpenLoadedPage("testbrand");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->videoBrowser.size(), 1u);
    std::vector<std::string> built;
    for (const auto& e : page->videoBrowser[0]->_data) built.push_back(e.filePath);
    EXPECT_EQ(built, (std::vector<std::string>{"Videos/swedish/ok.mp4", "Videos/swedish/..%2f..%2fx.mp4"}));
    // A kind whose names were all refused gets no row at all, rather than an empty one.
    EXPECT_TRUE(page->bookBrowser.empty() && page->musicBrowser.empty());
    // Thirty more frames let a late request or write happen before the counts and the file list
    // are compared.
    Frames(30);
    EXPECT_EQ(host.Count("x_thumb.jpg"), 0);
    EXPECT_EQ(host.Count("x_desc.txt"), 0);
    EXPECT_EQ(brandtest::FilesUnder(tmp.path, {data}), outsideBefore);
    // Inside the data directory the one sound picture was stored, in its place.
    EXPECT_TRUE(fs::is_regular_file(data / "Videos/swedish/ok_thumb.jpg"));
    // Paths are relative to the data directory. Besides the preference and usage files only the
    // Videos folder may appear, so a stored book or song would fail here.
    for (const std::string& file : brandtest::FilesUnder(data))
        EXPECT_TRUE(file.starts_with("Videos/") || file.find("prefs") != std::string::npos || file.find("usage") != std::string::npos) << file;
}

}  // namespace
