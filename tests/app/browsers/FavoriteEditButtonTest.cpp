// The heart on the item cells, in the real browser scenes with the real preference store: a tap
// makes the item a favourite that is still one after a restart, another tap takes it away for
// good; the heart shows the stored state whenever a cell gets its item; a favourite stored with
// another content address is taken away too.
#include <gtest/gtest.h>

#include <string>

#include "app/browsers/FavoriteEditButton.h"
#include "app/browsers/MusicItemCellView.h"
#include "app/browsers/VideoItemCellView.h"
#include "app/catalog/AWSData.h"
#include "app/catalog/DataManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "tests/app/browsers/ItemBrowserFixture.h"

using namespace app;
using namespace engine;

namespace {

class FavoriteHeart : public itemtest::ItemBrowserTest {
protected:
    template <typename Row, typename Cell>
    Cell* OpenCell(const std::string& scene, const std::string& key) {
        const int before = reloads;
        OpenScene(scene);
        Row* row = FindObjectOfType<Row>();
        if (!row || !PumpUntil([&] { return reloads > before; })) return nullptr;
        if (!PumpUntil([&] { return Loaded<Cell>(row); }) || !WaitForFadeIn()) return nullptr;
        return CellFor<Cell>(row, key);
    }
    static FavoriteEditButton* HeartOf(ItemCellView* cell) {
        return cell ? cell->gameObject()->GetComponentInChildren<FavoriteEditButton>() : nullptr;
    }
    static bool Filled(FavoriteEditButton* heart) { return heart->image->sprite == heart->filledIcon; }
    // What the next run of the app reads: the preference file as saved.
    void Restart() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(data);
    }
};

TEST_F(FavoriteHeart, AFavouriteSurvivesARestartAndSoDoesItsRemoval) {
    const std::string key = WriteItem(AWS_ITEM_TYPE::VIDEO, "hop", "Hoppa");
    WriteItem(AWS_ITEM_TYPE::VIDEO, "run", "Spring");
    auto* cell = OpenCell<VideoBrowserController, VideoItemCellView>("VideoBrowser", key);
    ASSERT_NE(cell, nullptr);
    FavoriteEditButton* heart = HeartOf(cell);
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->gameObject()->name(), "FavoriteButton");
    EXPECT_EQ(heart->objectPath, key);
    EXPECT_TRUE(log_->Contains("Checking if exist: " + key));
    EXPECT_FALSE(Filled(heart));

    ASSERT_TRUE(Tap(heart->gameObject()));
    EXPECT_TRUE(Filled(heart));
    EXPECT_TRUE(requestedScenes.empty()) << "the heart's tap is not the card's";
    Frames(20);  // it shakes for 0.2 s and is itself again
    EXPECT_NEAR(heart->transform()->localScale().x, 1.0f, 1e-3f);
    const std::string base = "file://" + store.string() + "/";
    EXPECT_EQ(PlayerPrefs::GetString("favoritelist"),
              "{\"itemType\":0,\"awsBase\":\"" + base + "\",\"path\":\"" + key +
                  "\",\"thumbnailPath\":\"Videos/swedish/hop_thumb.jpg\",\"descPath\":\"Videos/swedish/hop_desc.txt\"}");

    Restart();
    EXPECT_TRUE(DataManager::FavoriteExist(key));
    cell = OpenCell<VideoBrowserController, VideoItemCellView>("VideoBrowser", key);
    ASSERT_NE(cell, nullptr);
    heart = HeartOf(cell);
    EXPECT_TRUE(Filled(heart));
    EXPECT_FALSE(Filled(HeartOf(CellFor<VideoItemCellView>(FindObjectOfType<VideoBrowserController>(),
                                                           KeyOf(AWS_ITEM_TYPE::VIDEO, "run")))));

    ASSERT_TRUE(Tap(heart->gameObject()));
    EXPECT_FALSE(Filled(heart));
    EXPECT_TRUE(log_->Contains("RemoveFromFavorite"));
    Restart();
    EXPECT_FALSE(DataManager::FavoriteExist(key));
    EXPECT_TRUE(DataManager::GetFavoriteList().empty());
}

TEST_F(FavoriteHeart, AFavouriteStoredWithAnotherAddressIsTakenAwayByTheHeart) {
    const std::string key = WriteItem(AWS_ITEM_TYPE::MUSIC, "song", "Sången");
    AWSData old;
    old.itemType = AWS_ITEM_TYPE::MUSIC;
    old.awsBase = "https://old.example/";
    old.path = key;
    old.thumbnailPath = "Music/swedish/song_thumb.jpg";
    old.descPath = "Music/swedish/song_desc.txt";
    AWSData other = old;
    other.path = "Music/swedish/other.wav";
    DataManager::AddFavoriteToList(old);
    DataManager::AddFavoriteToList(other);

    auto* cell = OpenCell<MusicBrowserController, MusicItemCellView>("MusicBrowser", key);
    ASSERT_NE(cell, nullptr);
    FavoriteEditButton* heart = HeartOf(cell);
    EXPECT_TRUE(Filled(heart));
    ASSERT_TRUE(Tap(heart->gameObject()));
    EXPECT_FALSE(Filled(heart));
    EXPECT_FALSE(DataManager::FavoriteExist(key));
    ASSERT_EQ(DataManager::GetFavoriteList().size(), 1u);
    EXPECT_EQ(DataManager::GetFavoriteList().front().path, other.path);

    // Favoured again it is stored as this cell knows it: a song.
    ASSERT_TRUE(Tap(heart->gameObject()));
    EXPECT_TRUE(Filled(heart));
    ASSERT_EQ(DataManager::GetFavoriteList().size(), 2u);
    EXPECT_EQ(DataManager::GetFavoriteList().back().itemType, AWS_ITEM_TYPE::MUSIC);
}

}  // namespace
