// The item browsers' cells in their real scenes ("VideoBrowser", "MusicBrowser", "BookBrowser"),
// listed by the real local directory store, their files read over file:// or HTTP on loopback:
// the new mark by the listed time against a pinned "now", for every kind; a song without a
// description still opens the player with its address; a reused cell keeps one tap listener;
// the thumbnail is fetched once and then read from its stored copy, scaled down to its frame, a
// huge one refused and a damaged stored copy fetched anew; what a tap hands on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/browsers/BookItemCellView.h"
#include "app/browsers/MusicItemCellView.h"
#include "app/browsers/VideoItemCellView.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/BrowserManager.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/ThumbnailFetch.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/browsers/ItemBrowserFixture.h"
#include "tests/app/catalog/CatalogFixture.h"

using namespace app;
using namespace engine;

namespace {

namespace fs = std::filesystem;
using itemtest::Local;

// The picture stored at `file`, decoded at full size.
Result<Image> StoredPicture(const fs::path& file) {
    const std::string bytes = catalogtest::ReadFile(file);
    return DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// A real JPEG whose header claims another size (baseline SOF0: height, then width).
std::vector<uint8_t> JpegClaiming(std::vector<uint8_t> jpeg, uint16_t w, uint16_t h) {
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = uint8_t(h >> 8), jpeg[i + 6] = uint8_t(h);
            jpeg[i + 7] = uint8_t(w >> 8), jpeg[i + 8] = uint8_t(w);
            break;
        }
    }
    return jpeg;
}

// Follows items from files in the store to what a chosen cell hands on. A test first writes its
// items and, where HTTP matters, starts a server and sets the base address, because opening the
// scene is what starts the listing and loading. OpenRow then returns the row with its cells
// loaded, and CellFor picks a cell by the item's key. Pressing or tapping that cell's button
// leaves its results in the static fields of DataManager, in BrowserManager and in
// requestedScenes, where the tests read them.
class ItemCells : public itemtest::ItemBrowserTest {
protected:
    // Opens a browser scene and waits until its row shows loaded cells.
    template <typename Row, typename Cell>
    Row* OpenRow(const std::string& scene) {
        // Read before the scene opens, so that a reload counted for an earlier scene of the same
        // test cannot end the wait below. ExpectMarks and the book test open several scenes in a
        // row.
        const int before = reloads;
        OpenScene(scene);
        Row* row = FindObjectOfType<Row>();
        // The list must have reloaded before its cells are looked at. A missing row or a wait that
        // runs out gives null, so callers check the result before they use it.
        if (!row || !PumpUntil([&] { return reloads > before; })) return nullptr;
        return PumpUntil([&] { return Loaded<Cell>(row); }) ? row : nullptr;
    }
    static bool StarShown(const ItemCellView* cell) { return cell->newContentIcon->gameObject()->activeSelf(); }

    // An item to write and the mark expected for it: `modified` is handed to WriteItem as the
    // item's time, and `name` serves as both file name and title.
    struct Case {
        const char* name;
        itemtest::Clock::time_point modified;
        bool isNew;
    };
    // Returns void because gtest's fatal assertions need that. A failed ASSERT leaves this helper
    // alone, so the caller still goes on to the next kind.
    template <typename Row, typename Cell>
    void ExpectMarks(const std::string& scene, AWS_ITEM_TYPE kind, const std::vector<Case>& cases) {
        // The same case names run for three scenes, so a failure message needs the scene to be
        // told apart.
        SCOPED_TRACE(scene);
        Row* row = OpenRow<Row, Cell>(scene);
        ASSERT_NE(row, nullptr);
        for (const Case& c : cases) {
            // Found by key and not by position, so the order of the list does not matter here.
            Cell* cell = CellFor<Cell>(row, KeyOf(kind, c.name));
            ASSERT_NE(cell, nullptr) << c.name;
            EXPECT_EQ(StarShown(cell), c.isNew) << c.name;
        }
    }
};

TEST_F(ItemCells, TheNewMarkShowsForItemsChangedSinceTheStartOfYesterdayForEveryKind) {
    // With this time pinned, yesterday starts at 00:00 on 6 March 2024. The item from 15:00 that
    // day is later and gets the mark; the one from exactly 00:00 is not later and gets none, so
    // the comparison is strict.
    itemtest::PinNow(Local(2024, 3, 7, 10));
    const std::vector<Case> cases = {
        {"yesterday_afternoon", Local(2024, 3, 6, 15), true},
        {"this_morning", Local(2024, 3, 7, 8), true},
        {"yesterday_at_midnight", Local(2024, 3, 6, 0), false},  // not later than the start of yesterday
        {"day_before_yesterday", Local(2024, 3, 5, 15), false},
    };
    // Twelve items, four of each kind, are in the store before the first scene opens.
    for (AWS_ITEM_TYPE kind : {AWS_ITEM_TYPE::VIDEO, AWS_ITEM_TYPE::MUSIC, AWS_ITEM_TYPE::BOOK})
        for (const Case& c : cases) WriteItem(kind, c.name, c.name, c.modified);

    ExpectMarks<VideoBrowserController, VideoItemCellView>("VideoBrowser", AWS_ITEM_TYPE::VIDEO, cases);
    ExpectMarks<MusicBrowserController, MusicItemCellView>("MusicBrowser", AWS_ITEM_TYPE::MUSIC, cases);
    ExpectMarks<BookBrowserController, BookItemCellView>("BookBrowser", AWS_ITEM_TYPE::BOOK, cases);
}

TEST_F(ItemCells, TheStartOfYesterdayIsLocalMidnightAcrossMonthsAndYears) {
    // The date goes back one day and the time of day is dropped: 10:00 on 7 March gives 00:00 on 6
    // March, not 10:00.
    EXPECT_EQ(ItemCellView::StartOfYesterday(Local(2024, 3, 7, 10)), Local(2024, 3, 6, 0));
    // Half an hour into March still goes back a whole calendar day, to 29 February, as 2024 is a
    // leap year.
    EXPECT_EQ(ItemCellView::StartOfYesterday(Local(2024, 3, 1, 0, 30)), Local(2024, 2, 29, 0));
    EXPECT_EQ(ItemCellView::StartOfYesterday(Local(2025, 1, 1, 23, 59)), Local(2024, 12, 31, 0));
}

TEST_F(ItemCells, ASongWithoutADescriptionStillOpensTheSongPlayerWithItsAddress) {
    const std::string quiet = WriteItem(AWS_ITEM_TYPE::MUSIC, "quiet", "", std::nullopt, false);
    WriteItem(AWS_ITEM_TYPE::MUSIC, "loud", "Högt");
    brandtest::StoreServer host(store);
    UseBaseAddress(host.base());

    auto* row = OpenRow<MusicBrowserController, MusicItemCellView>("MusicBrowser");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->browserID, "_MusicBrowser_OnlyMusic");
    MusicItemCellView* cell = CellFor<MusicItemCellView>(row, quiet);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->descriptionData.empty());
    EXPECT_EQ(cell->GetFileType(), "");
    // The entry loader still names the song (the download and favourite buttons read it).
    ASSERT_TRUE(cell->awsItem);
    EXPECT_EQ(cell->awsItem->path, quiet);
    EXPECT_EQ(cell->awsItem->itemType, AWS_ITEM_TYPE::MUSIC);
    ASSERT_TRUE(WaitForFadeIn());

    ASSERT_TRUE(Tap(cell->button->gameObject()));
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"MusicPlayer"});
    EXPECT_EQ(DataManager::musicID, host.base() + quiet);
    EXPECT_EQ(DataManager::thumbPath, "Music/swedish/quiet_thumb.jpg");
    EXPECT_EQ(DataManager::title, "");
    EXPECT_TRUE(DataManager::descriptionData.empty());
    ASSERT_TRUE(DataManager::thumbImage);
    EXPECT_EQ(DataManager::thumbImage.get(), cell->thumbDisplay->texture.get());
    EXPECT_EQ(DataManager::currentAWSItem.get(), cell->awsItem.get());
    EXPECT_EQ(DataManager::lastScene, "MusicBrowser");
    EXPECT_EQ(BrowserManager::instance()->GetBrowserIndex("_MusicBrowser_OnlyMusic"), cell->dataIndex);

    // The player fetches what was chosen.
    ASSERT_TRUE(WaitForScene("MusicPlayer"));
    Step(2);
    EXPECT_TRUE(log_->Contains("DOWNLOAD AUDIO: " + host.base() + quiet));
}

TEST_F(ItemCells, BooksTellWhetherTheyOpenWithTheSigner) {
    const std::string key = WriteItem(AWS_ITEM_TYPE::BOOK, "story", "Sagan");
    for (const char* scene : {"BookBrowser", "SignBrowser"}) {
        SCOPED_TRACE(scene);
        // Without this the second round would find two requests and the comparison with a single
        // "BookPlayer" would fail.
        requestedScenes.clear();
        auto* row = OpenRow<BookBrowserController, BookItemCellView>(scene);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->browserID, std::string("_") + scene + "_OnlyBooks");
        BookItemCellView* cell = CellFor<BookItemCellView>(row, key);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleDisplayText->text(), "Sagan");
        cell->button->Press();
        EXPECT_EQ(requestedScenes, std::vector<std::string>{"BookPlayer"});
        // The item and the player scene are the same in both rounds, so the browser scene is what
        // decides about signing.
        const bool signing = std::string(scene) == "SignBrowser";
        EXPECT_EQ(DataManager::signOnStart, signing);
        EXPECT_TRUE(log_->Contains(std::string("sign-----> ") + scene));
        EXPECT_TRUE(log_->Contains(signing ? "SIGNING IS ON" : "SIGNING IS OFF"));
        EXPECT_EQ(DataManager::videoID, "file://" + store.string() + "/" + key);
        EXPECT_EQ(DataManager::lastScene, scene);
        EXPECT_EQ(DataManager::currentAWSItem->itemType, AWS_ITEM_TYPE::BOOK);
    }
}

TEST_F(ItemCells, AReusedCellKeepsOneTapListenerAndShowsOnlyItsOwnItem) {
    // Counting from 100 gives the names three digits, so text order is number order: "v109" comes
    // before "v110", where "v9" would come after "v10". The checks below need this, as they expect
    // the cell at index 9 to show "Video 9".
    for (int i = 0; i < 30; ++i) WriteItem(AWS_ITEM_TYPE::VIDEO, "v" + std::to_string(100 + i), "Video " + std::to_string(i));
    auto* row = OpenRow<VideoBrowserController, VideoItemCellView>("VideoBrowser");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->_data->size(), 30u);
    EXPECT_EQ(row->scroller->gameObject()->name(), "_VideoBrowser_OnlyVideos");
    const int created = row->scroller->CreatedCellCount();
    // To the end and back: cells leave and come again with other videos.
    row->scroller->SetScrollPosition(row->scroller->ScrollSize());
    Frames(2);
    row->scroller->SetScrollPosition(0);
    Frames(2);
    ASSERT_TRUE(PumpUntil([&] { return Loaded<VideoItemCellView>(row); }));
    EXPECT_LT(row->scroller->CreatedCellCount(), created + 30 - 1) << "cells were reused";

    for (VideoItemCellView* cell : CellsOf<VideoItemCellView>(row)) {
        // The cell's dataIndex leads to its record, so a name, path or title left over from the
        // item it showed before would differ.
        const VideoItemData& record = (*row->_data)[static_cast<size_t>(cell->dataIndex)];
        EXPECT_EQ(cell->gameObject()->name(), "Cell " + std::to_string(cell->dataIndex));
        EXPECT_EQ(cell->filePath, record.filePath);
        EXPECT_EQ(cell->titleDisplayText->text(), "Video " + std::to_string(cell->dataIndex));
        EXPECT_EQ(cell->browserID, "_VideoBrowser_OnlyVideos");
        // A cell that added a listener on each reuse without removing the old one would have two
        // here, and one press would ask for the scene twice.
        EXPECT_EQ(cell->button->onClick.size(), 1u);
    }
    VideoItemCellView* first = CellsOf<VideoItemCellView>(row).front();
    first->button->Press();
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"VideoPlayer"});
    EXPECT_EQ(DataManager::videoID, "file://" + store.string() + "/" + first->filePath);
    EXPECT_EQ(DataManager::descriptionData, first->descriptionData);
    EXPECT_NE(DataManager::activityStartTime, itemtest::Clock::time_point{});  // the usage stopwatch runs
}

TEST_F(ItemCells, AThumbnailIsFetchedOnceAndThenReadFromItsStoredCopy) {
    WriteItem(AWS_ITEM_TYPE::BOOK, "story", "Sagan");
    brandtest::StoreServer host(store);
    UseBaseAddress(host.base());
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    ASSERT_NE((OpenRow<BookBrowserController, BookItemCellView>("BookBrowser")), nullptr);
    EXPECT_EQ(host.Count("story_thumb.jpg"), 1);
    EXPECT_TRUE(fs::is_regular_file(data / "Books/swedish/pc/story_thumb.jpg"));

    // The scene is built anew, so the cell has to get its picture again. The server's count
    // staying at 1 shows that it did not come from there.
    auto* row = OpenRow<BookBrowserController, BookItemCellView>("BookBrowser");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(host.Count("story_thumb.jpg"), 1);
    EXPECT_TRUE(log_->Contains("PATH EXIST: Books/swedish/pc/story_thumb.jpg"));
    ASSERT_TRUE(CellsOf<BookItemCellView>(row).front()->thumbDisplay->texture);
}

TEST_F(ItemCells, AThumbnailThatCannotBeFetchedLeavesTheWindowEmptyAndIsLogged) {
    const std::string key = WriteItem(AWS_ITEM_TYPE::VIDEO, "a", "A");
    // The description stays in place, so the cell still has a title to load. OpenRow returning a
    // row shows that a failed thumbnail ends the loading instead of holding it up.
    fs::remove(store / "Videos/swedish/a_thumb.jpg");
    WriteItem(AWS_ITEM_TYPE::MUSIC, "s", "S");
    fs::remove(store / "Music/swedish/s_thumb.jpg");
    auto* video = OpenRow<VideoBrowserController, VideoItemCellView>("VideoBrowser");
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(CellFor<VideoItemCellView>(video, key)->thumbDisplay->texture);
    // Checked before the music scene opens, so the message cannot come from there; the music one
    // is looked for in capitals.
    EXPECT_TRUE(log_->Contains("Error: "));
    ASSERT_NE((OpenRow<MusicBrowserController, MusicItemCellView>("MusicBrowser")), nullptr);
    EXPECT_TRUE(log_->Contains("ERROR: "));
}

// A host with a photo-sized thumbnail and one whose header claims 16000 x 16000: the first is
// shown and stored no larger than the largest thumbnail frame, the second refused with its reason
// before any of its pixels exist, and nothing of it stored.
TEST_F(ItemCells, LargeThumbnailsAreShownAndStoredScaledDownAndHugeOnesRefused) {
    const std::string photo = WriteItem(AWS_ITEM_TYPE::VIDEO, "photo", "Photo");
    WriteStoreFile("Videos/swedish/photo_thumb.jpg", brandtest::Jpeg(3000, 2000, {30, 160, 220, 255}));
    const std::string huge = WriteItem(AWS_ITEM_TYPE::VIDEO, "huge", "Huge");
    WriteStoreFile("Videos/swedish/huge_thumb.jpg", JpegClaiming(brandtest::Jpeg(64, 64, {90, 90, 90, 255}), 16000, 16000));
    auto* row = OpenRow<VideoBrowserController, VideoItemCellView>("VideoBrowser");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return log_->Contains("picture too large"); }));

    const ImageSize fitted = FittedSize(3000, 2000, ThumbnailFetch::DisplayFit());
    ASSERT_LE(fitted.width, ThumbnailFetch::kFrameWidth * 2);
    const auto& shown = CellFor<VideoItemCellView>(row, photo)->thumbDisplay->texture;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), fitted.width);
    EXPECT_EQ(shown->height(), fitted.height);
    auto stored = StoredPicture(data / "Videos/swedish/photo_thumb.jpg");
    ASSERT_TRUE(stored.ok()) << stored.error();
    EXPECT_EQ(stored->width, fitted.width);
    EXPECT_EQ(stored->height, fitted.height);
    EXPECT_NEAR(stored->GetPixel(10, 10).b, 220, 8);

    EXPECT_FALSE(CellFor<VideoItemCellView>(row, huge)->thumbDisplay->texture);
    EXPECT_TRUE(log_->Contains("picture too large (16000x16000)"));
    EXPECT_FALSE(fs::exists(data / "Videos/swedish/huge_thumb.jpg"));
}

// A stored copy cut short (a full disk, a kill before the rename of an older version) does not
// decode: it is removed, fetched from the host once, stored whole, and read from there after.
TEST_F(ItemCells, ADamagedStoredThumbnailIsRemovedAndFetchedAnew) {
    WriteItem(AWS_ITEM_TYPE::BOOK, "story", "Sagan");
    const fs::path copy = data / "Books/swedish/pc/story_thumb.jpg";
    DataManager::GeneratePaths();
    const auto whole = brandtest::Jpeg(32, 20, {240, 160, 80, 255});
    std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(whole.data()), 40);
    brandtest::StoreServer host(store);
    UseBaseAddress(host.base());

    ASSERT_NE((OpenRow<BookBrowserController, BookItemCellView>("BookBrowser")), nullptr);
    EXPECT_EQ(host.Count("story_thumb.jpg"), 1);
    EXPECT_EQ(log_->Count("Damaged stored thumbnail removed: Books/swedish/pc/story_thumb.jpg"), 1);
    auto stored = StoredPicture(copy);
    ASSERT_TRUE(stored.ok()) << stored.error();
    EXPECT_EQ(stored->width, 32);

    auto* row = OpenRow<BookBrowserController, BookItemCellView>("BookBrowser");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(CellsOf<BookItemCellView>(row).front()->thumbDisplay->texture);
    EXPECT_EQ(host.Count("story_thumb.jpg"), 1) << "the new copy is used";
    EXPECT_EQ(log_->Count("Damaged stored thumbnail removed: "), 1);
}

}  // namespace
