// Favourites and recents on the real preference store and in the real scenes: the order the
// recents keep (also for six videos opened from the video browser), the player's heart (one
// stored favourite however often it is added, taken away for good), the favourites page (a tile
// per favourite of the right kind, damaged and foreign records skipped, the empty picture on
// the visit after the last one went) and a recent icon that plays its video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/browsers/BookItem.h"
#include "app/browsers/FavoriteBrowser.h"
#include "app/browsers/FavoriteButton.h"
#include "app/browsers/MusicItem.h"
#include "app/browsers/RecentIcon.h"
#include "app/browsers/RecentManager.h"
#include "app/browsers/VideoItem.h"
#include "app/browsers/VideoItemCellView.h"
#include "app/catalog/AWSData.h"
#include "app/catalog/AWSHandler.h"
#include "app/catalog/AWSItem.h"
#include "app/catalog/DataManager.h"
#include "app/catalog/PreferenceKeys.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tests/app/browsers/ItemBrowserFixture.h"

using namespace app;
using namespace engine;

namespace {

TEST(RecentOrder, KeepsFourPathsTheNewestInTheFirstSlotAndAVideoWatchedAgainMovesThere) {
    struct Case {
        const char* stored;
        const char* added;
        const char* expected;
    };
    const Case cases[] = {
        {"", "A", "A;"},
        {"A;", "B", "A;B;"},
        {"A;B;C;", "D", "A;B;C;D;"},
        {"A;B;C;D;", "E", "E;B;C;D;"},   // full: the newest takes the first slot
        {"E;B;C;D;", "F", "F;B;C;D;"},
        {"F;B;C;D;", "C", "C;F;B;D;"},   // already there: moves to the first slot
        {"F;B;C;D;", "F", "F;B;C;D;"},
        {"A;B;", "  B ", "B;A;"},        // paths are trimmed
        {"A;;B; ;", "C", "A;B;C;"},      // empty pieces are not paths
        {"A;B;", "", "A;B;"},
        {"A;B;C;D;E;F;", "G", "G;B;C;D;"},  // an over-long text is cut back
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecentManager::WithRecent(c.stored, c.added), c.expected) << c.stored << " + " << c.added;
}

class Favourites : public itemtest::ItemBrowserTest {
protected:
    static std::string Recents() { return PlayerPrefs::GetString(PreferenceKeys::RecentKey("Videos"), ""); }
    // An entry loader chosen for a player, as a browser cell leaves it.
    void Choose(const std::string& key, AWS_ITEM_TYPE kind) {
        auto* loader = GameObject::Create("Chosen")->AddComponent<AWSItem>();
        loader->itemType = kind;
        const std::string stem = Stem(key);
        loader->SetAWSItem(key, stem + "_thumb.jpg", stem + "_desc.txt", "");
        DataManager::currentAWSItem = loader;
    }
    std::vector<AWSData> Stored() { return DataManager::GetFavoriteList(); }
    template <typename T>
    std::vector<T*> Tiles() {
        std::vector<T*> out;
        for (T* tile : FindObjectsOfType<T>()) out.push_back(tile);
        return out;
    }
};

TEST_F(Favourites, SixVideosOpenedFromTheVideoBrowserLeaveTheLastAndTheThreeAfterTheFirst) {
    std::vector<std::string> keys;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) keys.push_back(WriteItem(AWS_ITEM_TYPE::VIDEO, name, name));
    const int before = reloads;
    OpenScene("VideoBrowser");
    auto* row = FindObjectOfType<VideoBrowserController>();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return reloads > before && Loaded<VideoItemCellView>(row); }));
    for (const std::string& key : keys) {
        VideoItemCellView* cell = CellFor<VideoItemCellView>(row, key);
        ASSERT_NE(cell, nullptr) << key;
        cell->OpenVideo();
    }
    EXPECT_EQ(RecentManager::Paths(Recents()), (std::vector<std::string>{keys[5], keys[1], keys[2], keys[3]}));
    EXPECT_TRUE(log_->Contains("AddRecentObject: " + keys[0]));
}

TEST_F(Favourites, ThePlayersHeartStoresTheItemOnceAndTakesItAwayForGood) {
    const std::string key = WriteItem(AWS_ITEM_TYPE::VIDEO, "hop", "Hoppa");
    Choose(key, AWS_ITEM_TYPE::VIDEO);
    Transform* canvas = kit::ScreenCanvas()->transform();
    auto* heart = FavoriteButton::Template(canvas, 0, 0)->GetComponent<FavoriteButton>();
    Frame();
    EXPECT_EQ(heart->image->sprite, heart->emptyIcon);

    heart->AddFavorite();
    EXPECT_EQ(heart->image->sprite, heart->filledIcon);
    // The same item hearted again elsewhere (a cell's heart) is not stored twice.
    DataManager::AddFavoriteToList(DataManager::currentAWSItem.data().value());
    EXPECT_TRUE(log_->Contains("FAVORITE ALLREADY EXIST: " + key));
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].path, key);

    // A new player for the same item, after its browser's loader is gone, shows it filled.
    Object::DestroyImmediate(DataManager::currentAWSItem.get()->gameObject());
    auto* again = FavoriteButton::Template(canvas, 200, 0)->GetComponent<FavoriteButton>();
    Frame();
    EXPECT_EQ(again->image->sprite, again->filledIcon);

    // A copy stored under another content address is the same item: one tap takes both.
    AWSData other = Stored()[0];
    other.awsBase = "http://old.example/";
    PlayerPrefs::SetString(PreferenceKeys::kFavoriteList, PlayerPrefs::GetString(PreferenceKeys::kFavoriteList) + other.ToJson());
    ASSERT_TRUE(Tap(again->gameObject()));
    EXPECT_EQ(again->image->sprite, again->emptyIcon);
    EXPECT_TRUE(Stored().empty());
    EXPECT_FALSE(DataManager::FavoriteExist(key));

    // Nothing chosen: nothing to favour.
    DataManager::currentAWSItem = nullptr;
    heart->AddFavorite();
    EXPECT_TRUE(Stored().empty());
}

TEST_F(Favourites, ThePageShowsOneTileOfItsKindPerFavouriteAndTheEmptyPictureOnceTheLastHasGone) {
    const std::string video = WriteItem(AWS_ITEM_TYPE::VIDEO, "hop", "Hoppa");
    const std::string song = WriteItem(AWS_ITEM_TYPE::MUSIC, "sing", "Sjung");
    const std::string book = WriteItem(AWS_ITEM_TYPE::BOOK, "read", "Las");
    for (auto [key, kind] : {std::pair{video, AWS_ITEM_TYPE::VIDEO}, std::pair{song, AWS_ITEM_TYPE::MUSIC},
                             std::pair{book, AWS_ITEM_TYPE::BOOK}}) {
        AWSData item;
        item.itemType = kind;
        item.path = key;
        DataManager::AddFavoriteToList(item);
    }
    // A damaged record and one of a kind the page has no tile for.
    AWSData game;
    game.itemType = AWS_ITEM_TYPE::GAME;
    game.path = "MonsterGame";
    PlayerPrefs::SetString(PreferenceKeys::kFavoriteList,
                           PlayerPrefs::GetString(PreferenceKeys::kFavoriteList) + "{\"itemType\":" + game.ToJson());

    OpenScene(kFavoriteBrowserScene);
    Frames(2);
    auto* page = FindObjectOfType<FavoriteBrowser>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->backgroundObject->activeSelf());
    ASSERT_EQ(Tiles<VideoItem>().size(), 1u);
    ASSERT_EQ(Tiles<MusicItem>().size(), 1u);
    ASSERT_EQ(Tiles<BookItem>().size(), 1u);
    VideoItem* tile = Tiles<VideoItem>()[0];
    EXPECT_EQ(tile->path, video);
    EXPECT_EQ(tile->thumbnailPath, "Videos/swedish/hop_thumb.jpg");
    EXPECT_EQ(tile->descPath, "Videos/swedish/hop_desc.txt");
    EXPECT_EQ(Tiles<BookItem>()[0]->descPath, "Books/swedish/pc/read_desc.txt");
    ASSERT_TRUE(PumpUntil([&] { return tile->titleDisplay && tile->titleDisplay->text() == "Hoppa"; }));
    // The player finds the favourite in the loader's list.
    EXPECT_GE(AWSHandler::instance()->GetIndexOfVideoData(video), 0);
    EXPECT_GE(AWSHandler::instance()->GetIndexOfSongData(song), 0);

    // Every favourite taken away: the next visit shows the empty picture and no tile.
    for (const AWSData& stored : Stored()) DataManager::RemoveFromFavorites(stored);
    OpenScene("Home");
    OpenScene(kFavoriteBrowserScene);
    Frames(2);
    page = FindObjectOfType<FavoriteBrowser>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->backgroundObject->activeSelf());
    EXPECT_TRUE(Tiles<VideoItem>().empty());
}

TEST_F(Favourites, ARecentIconPlaysItsVideoAlsoWithoutItsPicture) {
    const std::string shown = WriteItem(AWS_ITEM_TYPE::VIDEO, "hop", "Hoppa");
    const std::string bare = "Videos/swedish/gone.mp4";  // neither picture nor description in the store
    RecentManager::AddRecentItem(bare);
    RecentManager::AddRecentItem(shown);
    OpenScene(kFavoriteBrowserScene);
    Frames(2);
    std::vector<RecentIcon*> icons;
    ASSERT_TRUE(PumpUntil([&] {
        icons = FindObjectsOfType<RecentIcon>();
        return icons.size() == 2 && icons[0]->loading.isDone() && icons[1]->loading.isDone();
    }));
    RecentIcon* first = icons[0]->filePath == bare ? icons[0] : icons[1];
    RecentIcon* second = first == icons[0] ? icons[1] : icons[0];
    EXPECT_EQ(second->imagePath, "Videos/swedish/hop_thumb.jpg");
    EXPECT_NE(second->icon->texture, nullptr);
    EXPECT_EQ(first->icon->texture, nullptr);
    ASSERT_TRUE(WaitForFadeIn());
    ASSERT_TRUE(Tap(first->gameObject()));
    EXPECT_EQ(requestedScenes, std::vector<std::string>{"VideoPlayer"});
    EXPECT_EQ(DataManager::videoID, first->awsBase + bare);
    EXPECT_EQ(DataManager::lastScene, kFavoriteBrowserScene);
    EXPECT_GE(AWSHandler::instance()->GetIndexOfVideoData(DataManager::videoID), 0);
}

}  // namespace
