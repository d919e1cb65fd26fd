// The downloads page in the real scene, on a real private data directory: what the scan lists
// (whole items only, videos then books then songs, the loader's lists with them), the empty-page
// picture coming and going, the deletion lock behind the child lock, deleting (only the item's
// two files, safe however far a killed run got), opening an item without any network, and the
// back button that is there only while connected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/browsers/DownloadBrowserController.h"
#include "app/browsers/DownloadedBrowserController.h"
#include "app/browsers/DownloadedItemCellView.h"
#include "app/browsers/DownloadedItemFiles.h"
#include "app/browsers/FavoriteLister.h"
#include "app/browsers/MusicBrowserController.h"
#include "app/browsers/MusicItemCellView.h"
#include "app/browsers/VideoItemCellView.h"
#include "app/browsers/LockButton.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/DownloadManager.h"
#include "app/catalog/NetworkChecker.h"
#include "app/parental/ChildLock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/browsers/ItemBrowserFixture.h"

using namespace app;
using namespace engine;
namespace fs = std::filesystem;

namespace {

class DownloadedPage : public itemtest::ItemBrowserTest {
protected:
    fs::path Folder(const char* kind) { return data / "Downloaded" / kind; }
    // A downloaded file as the download manager leaves it.
    void Put(const char* kind, const std::string& name, const std::string& content = "media") {
        fs::create_directories(Folder(kind));
        std::ofstream(Folder(kind) / name, std::ios::binary) << content;
    }
    void PutItem(const char* kind, const std::string& stem, const std::string& ext, const std::string& type,
                 const std::string& title) {
        Put(kind, stem + ext);
        Put(kind, stem + "_desc.txt", "title_swe:" + title + ",title_en:" + title + " (en),type:" + type + ",brand:b,");
    }
    DownloadedBrowserController* Open() {
        OpenScene(kDownloadedBrowserScene);
        auto* page = FindObjectOfType<DownloadedBrowserController>();
        if (page) PumpUntil([&] { return Settled(page); }, 10);
        return page;
    }
    static std::vector<DownloadedItemCellView*> Cells(DownloadedBrowserController* page) {
        return CellsOf<DownloadedItemCellView>(page);
    }
    // The row shows its items and every cell in view has read what it reads.
    static bool Settled(DownloadedBrowserController* page) {
        if (!page->_data || (!page->_data->empty() && Cells(page).empty())) return false;
        for (auto* cell : Cells(page))
            if (!cell->_loadDescriptionCoroutine.isDone() || !cell->_loadImageCoroutine.isDone()) return false;
        return true;
    }
    static DownloadedItemCellView* CellNamed(DownloadedBrowserController* page, const std::string& title) {
        for (auto* cell : Cells(page))
            if (cell->titleDisplayText && cell->titleDisplayText->text() == title) return cell;
        return nullptr;
    }
    static bool EmptyShown(DownloadedBrowserController* page) { return page->UIbackground->activeSelf(); }
    static bool DeleteShown(DownloadedItemCellView* cell) { return cell->deleteButton->gameObject()->activeSelf(); }
    // Answers the child lock the page shows with the right sum, digit by digit.
    bool AnswerLock(bool right) {
        auto* lock = FindObjectOfType<ChildLock>();
        if (!lock || !lock->isShowing) return false;
        const int answer = lock->first + lock->second + (right ? 0 : 1);
        const std::string digits = std::to_string(answer);
        for (char d : digits)
            if (!Tap(GameObject::Find(std::string("Digit") + d))) return false;
        Frames(2);
        return true;
    }
};

TEST_F(DownloadedPage, OnlyWholeItemsAreListedVideosThenBooksThenSongsAndTheLoaderWalksThem) {
    PutItem("Video", "x", ".mp4", "VIDEO", "Ex");
    Put("Video", "y.mp4");             // its description never came
    Put("Video", "lone_desc.txt", "title_swe:Lone,type:VIDEO");  // a description alone
    Put("Video", ".w.mp4.part");       // a download or delete that did not finish
    PutItem("Video", "a", ".mp4", "VIDEO", "Aa");
    PutItem("Book", "b", ".book", "BOOK", "Bok");
    PutItem("Music", "s", ".wav", "MUSIC", "Sang");

    auto* handler = GameObject::Create("AWSHandler")->AddComponent<AWSHandler>();
    const DownloadedItemFiles::Found found = DownloadedItemFiles::Scan(handler);
    std::vector<std::string> listed;
    for (const BrandItemData& item : found.items) listed.push_back(fs::path(item.filePath).filename().string());
    EXPECT_EQ(listed, (std::vector<std::string>{"a.mp4", "x.mp4", "b.book", "s.wav"}));
    ASSERT_EQ(handler->videoData.size(), 2u);
    EXPECT_EQ(handler->videoData[1].url, (Folder("Video") / "x.mp4").string());
    EXPECT_EQ(handler->videoData[1].index, 1);
    EXPECT_EQ(handler->videoData[1].imageUrl, "Videos/swedish/x_thumb.jpg");
    ASSERT_EQ(handler->bookData.size(), 1u);
    EXPECT_EQ(handler->bookData[0].imageUrl, "Books/swedish/pc/b_thumb.jpg");
    EXPECT_EQ(handler->bookData[0].index, 0);
    ASSERT_EQ(handler->songData.size(), 1u);
    EXPECT_EQ(found.items[0].descPath, (Folder("Video") / "a_desc.txt").string());
    EXPECT_TRUE(log_->Contains("Files found: " + (Folder("Video") / "y.mp4").string()));
}

TEST_F(DownloadedPage, CellsTakeTitleAndKindFromTheStoredDescriptionAndTheStoredThumbnail) {
    PutItem("Video", "x", ".mp4", "VIDEO", "Ex");
    PutItem("Music", "s", ".wav", "MUSIC", "Sang");
    Put("Music", "junk.wav");
    Put("Music", "junk_desc.txt", std::string(2 * 1024 * 1024, ','));  // too large to be a description
    fs::create_directories(data / "Videos" / "swedish");
    const auto jpeg = brandtest::Jpeg(32, 20, {200, 100, 50, 255});
    std::ofstream(data / "Videos/swedish/x_thumb.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    UseBaseAddress("http://127.0.0.1:9/");  // no host: all of it must come from the device

    auto* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Cells(page).size(), 3u);
    DownloadedItemCellView* video = CellNamed(page, "Ex");
    DownloadedItemCellView* song = CellNamed(page, "Sang");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(video->gameObject()->name(), "Cell 0");
    EXPECT_TRUE(video->bigFrame->activeSelf());
    EXPECT_FALSE(video->smallFrame->activeSelf());
    EXPECT_EQ(video->iconDisplay->sprite, video->iconSprites[0]);
    ASSERT_NE(video->thumbDisplay->texture, nullptr) << "the stored thumbnail shows offline";
    EXPECT_TRUE(log_->Contains("PATH EXIST: Videos/swedish/x_thumb.jpg"));
    EXPECT_FALSE(song->bigFrame->activeSelf());
    EXPECT_TRUE(song->smallFrame->activeSelf());
    EXPECT_EQ(song->iconDisplay->sprite, song->iconSprites[2]);
    EXPECT_EQ(song->thumbDisplay->rectTransform()->sizeDelta(), DownloadedItemCellView::kSquareThumbSize);
    EXPECT_EQ(song->awsItem->itemType, AWS_ITEM_TYPE::MUSIC);

    // The unreadable description leaves its cell without title or kind; a tap opens nothing.
    DownloadedItemCellView* junk = nullptr;
    for (auto* cell : Cells(page))
        if (cell->filePath.ends_with("junk.wav")) junk = cell;
    ASSERT_NE(junk, nullptr);
    EXPECT_EQ(junk->titleDisplayText->text(), "");
    EXPECT_TRUE(WaitForFadeIn());
    ASSERT_TRUE(Tap(junk->button->gameObject()));
    EXPECT_TRUE(requestedScenes.empty());
}

TEST_F(DownloadedPage, TheEmptyPictureGoesWhenADownloadFinishesOnThePageAndComesBackWhenTheOnlyItemIsDeleted) {
    // A real video: the download manager keeps only media that opens.
    const fs::path demo = TUMS_BINARY_DIR "/demo-store/Videos/swedish";
    ASSERT_TRUE(fs::is_regular_file(demo / "pimmi_hops.mp4")) << "build the demo-store target first";
    fs::create_directories(store / "Videos/swedish");
    fs::copy_file(demo / "pimmi_hops.mp4", store / "Videos/swedish/hop.mp4");
    WriteStoreFile("Videos/swedish/hop_desc.txt", "title_swe:Hoppa,type:VIDEO,");
    const std::string key = "Videos/swedish/hop.mp4";
    DataManager::downloadBrowserLocked = false;
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(EmptyShown(page));
    EXPECT_TRUE(Cells(page).empty());

    DownloadManager::instance()->AddDownload(key, 0, "test");
    ASSERT_TRUE(PumpUntil([&] { return Cells(page).size() == 1 && Settled(page); }));
    EXPECT_FALSE(EmptyShown(page));
    DownloadedItemCellView* cell = Cells(page)[0];
    EXPECT_EQ(cell->titleDisplayText->text(), "Hoppa");
    ASSERT_TRUE(DeleteShown(cell));

    // Something else in the folders stays: deleting takes the item's two files only.
    Put("Video", "notes.txt", "keep me");
    ASSERT_TRUE(WaitForFadeIn());
    ASSERT_TRUE(Tap(cell->deleteButton->gameObject()));
    Frames(2);
    EXPECT_TRUE(Cells(page).empty());
    EXPECT_TRUE(EmptyShown(page));
    EXPECT_EQ(brandtest::FilesUnder(data / "Downloaded"), std::vector<std::string>{"Video/notes.txt"});
    EXPECT_TRUE(log_->Contains("FILE DELETION: " + (Folder("Video") / "hop_desc.txt").string()));
    EXPECT_TRUE(requestedScenes.empty()) << "the delete button is not the card";
}

TEST_F(DownloadedPage, UnlockingAndLockingAgainNeedTheRightAnswerAndTheStateOutlivesThePage) {
    PutItem("Video", "x", ".mp4", "VIDEO", "Ex");
    DataManager::downloadBrowserLocked = true;
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitForFadeIn());
    DownloadedItemCellView* cell = Cells(page).at(0);
    EXPECT_FALSE(DeleteShown(cell));
    EXPECT_EQ(page->lockButton->image->sprite, page->lockedIcon);

    ASSERT_TRUE(Tap(GameObject::Find("LockButton")));
    Frames(30);
    ASSERT_TRUE(AnswerLock(false));
    EXPECT_FALSE(DeleteShown(cell)) << "a wrong answer unlocks nothing";
    EXPECT_TRUE(DataManager::downloadBrowserLocked);
    ASSERT_TRUE(AnswerLock(true));
    EXPECT_TRUE(DeleteShown(cell));
    EXPECT_FALSE(DataManager::downloadBrowserLocked);
    EXPECT_EQ(page->lockButton->image->sprite, page->unlockedIcon);

    // Back on the page later: still unlocked.
    OpenScene("Home");
    page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(DeleteShown(Cells(page).at(0)));

    // Locking again asks the lock too.
    ASSERT_TRUE(WaitForFadeIn());
    ASSERT_TRUE(Tap(GameObject::Find("LockButton")));
    Frames(30);
    ASSERT_TRUE(AnswerLock(true));
    EXPECT_FALSE(DeleteShown(Cells(page).at(0)));
    EXPECT_TRUE(DataManager::downloadBrowserLocked);
}

TEST_F(DownloadedPage, ALostConnectionSendsTheChildHereLockedAndWithoutABackButton) {
    PutItem("Video", "x", ".mp4", "VIDEO", "Ex");
    DataManager::downloadBrowserLocked = false;  // a grown-up unlocked it earlier
    auto* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->backButton->activeSelf());

    engine::Reachability::SetForcedOffline(true);  // the checker's re-checks find no network either
    NetworkChecker::instance()->OnConnectionLost();
    Ref<DownloadedBrowserController> before(page);
    NetworkChecker::instance()->LoadDownloadedBrowser();
    ASSERT_TRUE(PumpUntil([&] { return !before && FindObjectOfType<DownloadedBrowserController>(); }));
    page = FindObjectOfType<DownloadedBrowserController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Settled(page) && !Cells(page).empty(); }));
    EXPECT_FALSE(DeleteShown(Cells(page)[0]));
    EXPECT_FALSE(page->backButton->activeSelf()) << "no way out while offline";
    // Nor by the back key.
    ASSERT_TRUE(WaitForFadeIn());
    requestedScenes.clear();
    Frame([] { engine::Input::FeedKey(engine::KeyCode::Escape, true); });
    Frame([] { engine::Input::FeedKey(engine::KeyCode::Escape, false); });
    Frames(2);
    EXPECT_TRUE(requestedScenes.empty());
    NetworkChecker::instance()->connectionAvaible = true;
    Frames(1);
    EXPECT_TRUE(page->backButton->activeSelf());
    Frame([] { engine::Input::FeedKey(engine::KeyCode::Escape, true); });
    Frame([] { engine::Input::FeedKey(engine::KeyCode::Escape, false); });
    Frames(2);
    EXPECT_FALSE(requestedScenes.empty()) << "with the network back the back key leaves again";
}

TEST_F(DownloadedPage, OpeningAnItemChoosesItForItsPlayerAndTheRowComesBackToIt) {
    PutItem("Video", "a", ".mp4", "VIDEO", "Aa");
    PutItem("Video", "x", ".mp4", "VIDEO", "Ex");
    PutItem("Book", "b", ".book", "BOOK", "Bok");
    PutItem("Music", "s", ".wav", "MUSIC", "Sang");
    auto* page = Open();
    ASSERT_NE(page, nullptr);

    struct Case {
        const char* title;
        const char* scene;
        fs::path file;
        std::string key;
    };
    for (const Case& c : {Case{"Ex", "VideoPlayer", Folder("Video") / "x.mp4", "Videos/swedish/x.mp4"},
                          Case{"Bok", "BookPlayer", Folder("Book") / "b.book", "Books/swedish/pc/b.book"},
                          Case{"Sang", "MusicPlayer", Folder("Music") / "s.wav", "Music/swedish/s.wav"}}) {
        SCOPED_TRACE(c.title);
        requestedScenes.clear();
        DownloadedItemCellView* cell = CellNamed(page, c.title);
        ASSERT_NE(cell, nullptr);
        cell->OpenBrandItem();
        EXPECT_EQ(requestedScenes, std::vector<std::string>{c.scene});
        EXPECT_EQ(DataManager::dataIndex, cell->dataIndex);
        EXPECT_EQ(DataManager::lastScene, kDownloadedBrowserScene);
        ASSERT_TRUE(DataManager::currentAWSItem.data());
        // The chosen item goes by its store key (a favourite of it is the store's item).
        EXPECT_EQ(DataManager::currentAWSItem.data()->path, c.key);
        if (std::string(c.scene) == "VideoPlayer") {
            EXPECT_EQ(DataManager::videoID, c.file.string());
        }
        if (std::string(c.scene) == "BookPlayer") {
            EXPECT_EQ(DataManager::videoID, "file://" + c.file.string());
        }
        if (std::string(c.scene) == "MusicPlayer") {
            EXPECT_EQ(DataManager::musicID, "file://" + c.file.string());
            EXPECT_EQ(DataManager::title, "Sang");
        }
    }
    // The video player finds the chosen file in the list the page left.
    auto* handler = AWSHandler::instance();
    EXPECT_EQ(handler->GetIndexOfVideoData((Folder("Video") / "x.mp4").string()), 1);

    DataManager::dataIndex = 3;
    page = Open();
    ASSERT_NE(page, nullptr);
    bool seen = false;
    for (auto* cell : Cells(page)) seen = seen || cell->dataIndex == 3;
    EXPECT_TRUE(seen) << "the row is jumped to the item last opened";
}

// The row of downloaded items on the grown-ups' download page: hidden with its title while there
// is nothing, shown again (with a cell that reads its description) once a download finishes
// there; its lock control flips deleting without the child lock.
TEST_F(DownloadedPage, TheDownloadPagesRowHidesWhileEmptyAndComesBackWithAFinishedDownload) {
    const fs::path demo = TUMS_BINARY_DIR "/demo-store/Videos/swedish";
    ASSERT_TRUE(fs::is_regular_file(demo / "pimmi_hops.mp4")) << "build the demo-store target first";
    fs::create_directories(store / "Videos/swedish");
    fs::copy_file(demo / "pimmi_hops.mp4", store / "Videos/swedish/hop.mp4");
    WriteStoreFile("Videos/swedish/hop_desc.txt", "title_swe:Hoppa,type:VIDEO,");
    DataManager::downloadBrowserLocked = true;
    OpenScene(kDownloadBrowserScene);
    Frames(2);
    auto* row = FindObjectOfType<DownloadBrowserController>();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->_data);
    EXPECT_FALSE(row->scroller->gameObject()->activeSelf());
    EXPECT_FALSE(row->favoriteTitleDisplay->activeSelf());

    DownloadManager::instance()->AddDownload("Videos/swedish/hop.mp4", 0, "test");
    std::vector<DownloadedItemCellView*> cells;
    ASSERT_TRUE(PumpUntil([&] {
        cells = CellsOf<DownloadedItemCellView>(row);
        return cells.size() == 1 && cells[0]->_loadDescriptionCoroutine.isDone();
    }));
    EXPECT_TRUE(row->scroller->gameObject()->activeSelf());
    EXPECT_TRUE(row->favoriteTitleDisplay->activeSelf());
    EXPECT_EQ(cells[0]->titleDisplayText->text(), "Hoppa");
    EXPECT_EQ(cells[0]->GetFileType(), "VIDEO");
    EXPECT_FALSE(DeleteShown(cells[0]));
    row->ToggleDeletion();
    EXPECT_TRUE(DeleteShown(cells[0]));
    EXPECT_FALSE(DataManager::downloadBrowserLocked);
}

TEST_F(DownloadedPage, TheDownloadPagesTabsShowOneKindAtATimeAndListSongsOnlyOnceShown) {
    WriteItem(AWS_ITEM_TYPE::VIDEO, "hop", "Hoppa");
    const std::string song = WriteItem(AWS_ITEM_TYPE::MUSIC, "sing", "Sjung");
    OpenScene(kDownloadBrowserScene);
    Frames(3);
    auto* tabs = FindObjectOfType<FavoriteLister>();
    ASSERT_NE(tabs, nullptr);
    auto shown = [&](ui::CanvasGroup* panel) { return panel->alpha == 1.0f && panel->interactable && panel->blocksRaycasts; };
    auto hidden = [&](ui::CanvasGroup* panel) { return panel->alpha == 0.0f && !panel->interactable && !panel->blocksRaycasts; };
    EXPECT_TRUE(shown(tabs->videoBrowserController.get()));
    EXPECT_TRUE(hidden(tabs->musicBrowserController.get()));
    EXPECT_TRUE(hidden(tabs->bookBrowserController.get()));
    EXPECT_FALSE(tabs->videoButton->interactable());
    EXPECT_TRUE(tabs->musicButton->interactable());
    ASSERT_TRUE(PumpUntil([&] { return Loaded<VideoItemCellView>(tabs->videoBrowser.get()); }));
    EXPECT_FALSE(tabs->musicBrowser->enabled());
    EXPECT_TRUE(CellsOf<MusicItemCellView>(tabs->musicBrowser.get()).empty()) << "songs are listed when first shown";

    ASSERT_TRUE(WaitForFadeIn());
    ASSERT_TRUE(Tap(tabs->musicButton->gameObject()));
    EXPECT_TRUE(tabs->musicBrowser->enabled());
    EXPECT_TRUE(shown(tabs->musicBrowserController.get()));
    EXPECT_TRUE(hidden(tabs->videoBrowserController.get()));
    EXPECT_FALSE(tabs->musicButton->interactable());
    EXPECT_TRUE(tabs->videoButton->interactable());
    ASSERT_TRUE(PumpUntil([&] { return Loaded<MusicItemCellView>(tabs->musicBrowser.get()); }));
    EXPECT_NE(CellFor<MusicItemCellView>(tabs->musicBrowser.get(), song), nullptr);
    EXPECT_EQ(CellsOf<MusicItemCellView>(tabs->musicBrowser.get())[0]->gameObject()->name(), "musicCell 0");
}

// Every point a killed run could have stopped at: the item is either still whole and listed,
// or not listed at all; and once the next run's download manager has started nothing of it is
// left behind.
TEST_F(DownloadedPage, ADeleteCutShortAtAnyStepNeverListsAnItemWhoseMediaIsGone) {
    for (int steps = 0; steps <= DownloadedItemFiles::kDeleteSteps; ++steps) {
        SCOPED_TRACE("steps done: " + std::to_string(steps));
        fs::remove_all(data / "Downloaded");
        PutItem("Video", "x", ".mp4", "VIDEO", "Ex");
        PutItem("Video", "keep", ".mp4", "VIDEO", "Keep");
        const std::string media = (Folder("Video") / "x.mp4").string();
        ASSERT_TRUE(DownloadedItemFiles::Delete(media, steps));

        for (const BrandItemData& item : DownloadedItemFiles::Scan(nullptr).items)
            EXPECT_TRUE(fs::is_regular_file(item.filePath)) << item.filePath;
        // The next run.
        for (auto* manager : FindObjectsOfType<DownloadManager>()) Object::DestroyImmediate(manager->gameObject());
        GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
        const auto left = brandtest::FilesUnder(data / "Downloaded");
        if (steps == 0)
            EXPECT_EQ(left.size(), 4u);
        else
            EXPECT_EQ(left, (std::vector<std::string>{"Video/keep.mp4", "Video/keep_desc.txt"}))
                << "left: " << ::testing::PrintToString(left);
    }
    EXPECT_FALSE(DownloadedItemFiles::Delete((Folder("Video") / "gone.mp4").string()));
    EXPECT_TRUE(log_->Contains("FILE DOES NOT EXIST: "));
}

}  // namespace
