/*
 * Checks the favourites list, which is kept as a single string in the preference store. Records
 * are added, looked up and removed through DataManager, and the stored text is compared with the
 * expected records' JSON laid end to end. Reopening the store separates changes that were saved
 * from those that were only in memory. The last test needs no store: it hands damaged text
 * straight to FavoriteList::Parse.
 */
#include <gtest/gtest.h>

#include "app/catalog/DataManager.h"
#include "app/catalog/FavoriteList.h"
#include "app/catalog/PreferenceKeys.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/app/catalog/CatalogFixture.h"
#include "tests/support/EngineFixture.h"

using namespace app;
using engine::PlayerPrefs;

namespace {

// Builds a record whose three paths all follow from the name. Two calls with the same name and
// different bases give the same path but unequal records, which the duplicate and removal tests
// depend on.
AWSData Video(const std::string& name, const std::string& base = "https://cdn.example.org/") {
    AWSData d;
    d.itemType = AWS_ITEM_TYPE::VIDEO;
    d.awsBase = base;
    d.path = "Videos/swedish/" + name + ".mp4";
    d.thumbnailPath = "Videos/swedish/" + name + "_thumb.jpg";
    d.descPath = "Videos/swedish/" + name + "_desc.txt";
    return d;
}

std::string Stored() { return PlayerPrefs::GetString(PreferenceKeys::kFavoriteList); }

class Favorites : public catalogtest::DataDirTest {
protected:
    tumstest::LogRecorder log;
};

TEST_F(Favorites, SameEntryTwiceIsStoredOnce) {
    EXPECT_FALSE(PlayerPrefs::HasKey("favoritelist"));
    DataManager::AddFavoriteToList(Video("a"));
    EXPECT_EQ(Stored(), Video("a").ToJson());
    DataManager::AddFavoriteToList(Video("a"));
    EXPECT_EQ(Stored(), Video("a").ToJson());
    EXPECT_EQ(log.Count("FAVORITE ALLREADY EXIST: Videos/swedish/a.mp4"), 1);
    // Already there under another base address still counts as present.
    DataManager::AddFavoriteToList(Video("a", "https://other.example.org/"));
    EXPECT_EQ(Stored(), Video("a").ToJson());
    EXPECT_EQ(log.Count("FAVORITE ALLREADY EXIST: "), 2);
}

TEST_F(Favorites, AddedInOrderAndRemovedFromTheMiddle) {
    for (auto* n : {"A", "B", "C"}) DataManager::AddFavoriteToList(Video(n));
    EXPECT_TRUE(log.Contains("SAVED TO FAVORITELIST: " + Video("A").ToJson()));
    // Records are joined with no separator and no enclosing array, so the whole value is not one
    // JSON document and has to be split record by record.
    EXPECT_EQ(Stored(), Video("A").ToJson() + Video("B").ToJson() + Video("C").ToJson());
    DataManager::RemoveFromFavorites(Video("B"));
    EXPECT_EQ(DataManager::GetFavoriteList(), (std::vector<AWSData>{Video("A"), Video("C")}));
    EXPECT_FALSE(DataManager::FavoriteExist(Video("B").path));
    EXPECT_TRUE(DataManager::FavoriteExist(" " + Video("C").path + "\n"));
    Reopen();  // every change was saved
    EXPECT_EQ(DataManager::GetFavoriteList(), (std::vector<AWSData>{Video("A"), Video("C")}));
}

TEST_F(Favorites, RemovingANonFavoriteChangesNothingAndDoesNotSave) {
    DataManager::RemoveFromFavorites(Video("A"));  // no list at all
    EXPECT_FALSE(PlayerPrefs::HasKey("favoritelist"));

    DataManager::AddFavoriteToList(Video("A"));
    const std::string before = Stored();
    // Set but deliberately not saved. Had either removal below saved the store, the marker would
    // have been written along with it and would still be there after Reopen.
    PlayerPrefs::SetInt("unsavedMarker", 1);
    DataManager::RemoveFromFavorites(Video("B"));
    // Same path, other base address: not the stored record, so it stays.
    DataManager::RemoveFromFavorites(Video("A", "https://other.example.org/"));
    // Adding compares paths alone, while removing needs the whole record to match, so the entry
    // with the other base address is left in place.
    EXPECT_EQ(Stored(), before);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsavedMarker")) << "a removal that changed nothing saved the store";
    EXPECT_EQ(Stored(), before);
}

// A path is present only as a whole record's path: "a.mp4" is not inside "ba.mp4", nor inside
// another member such as the base address.
TEST_F(Favorites, PresenceIsDecidedByWholePathsNotSubstrings) {
    DataManager::AddFavoriteToList(Video("ba"));
    EXPECT_TRUE(DataManager::FavoriteExist("Videos/swedish/ba.mp4"));
    EXPECT_FALSE(DataManager::FavoriteExist("Videos/swedish/a.mp4"));
    // This path, the base address and the empty string all occur inside the stored text, so a
    // plain substring search would wrongly find each of them.
    EXPECT_FALSE(DataManager::FavoriteExist("swedish/ba.mp4"));
    EXPECT_FALSE(DataManager::FavoriteExist("https://cdn.example.org/"));
    EXPECT_FALSE(DataManager::FavoriteExist(""));

    DataManager::AddFavoriteToList(Video("a"));
    EXPECT_FALSE(log.Contains("FAVORITE ALLREADY EXIST"));
    EXPECT_EQ(DataManager::GetFavoriteList(), (std::vector<AWSData>{Video("ba"), Video("a")}));
    DataManager::RemoveFromFavorites(Video("a"));
    EXPECT_EQ(DataManager::GetFavoriteList(), std::vector<AWSData>{Video("ba")});
}

TEST_F(Favorites, AListWrittenByAnEarlierRunReadsBack) {
    // Text as an earlier run left it, one record with a brace in its path.
    AWSData odd = Video("{x}");
    const std::string text = Video("A").ToJson() + odd.ToJson() + Video("C").ToJson();
    // The key is spelled out here, so changing the constant's value makes this test fail instead
    // of silently losing lists already stored.
    PlayerPrefs::SetString("favoritelist", text);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    PlayerPrefs::Open(data);
    EXPECT_EQ(DataManager::GetFavoriteList(), (std::vector<AWSData>{Video("A"), odd, Video("C")}));
    EXPECT_TRUE(DataManager::FavoriteExist(odd.path));
}

TEST(FavoriteListText, DamagedRecordsAreSkippedAndTheRestKept) {
    const std::string a = Video("A").ToJson(), c = Video("C").ToJson();
    struct Row {
        std::string text;
        std::vector<AWSData> expected;
        // Compared only with zero below: the test checks whether errors were reported, not how
        // many.
        std::size_t errors;
    };
    // An empty object is a valid default record, and white space between records is no error.
    // Stray text, a wrongly typed member or arrays nested 20 deep cost only that piece, and C is
    // still read. Without its last brace C itself is lost, but A stays.
    for (const auto& r : {
             Row{"", {}, 0},
             Row{"{}", {AWSData{}}, 0},
             Row{a + "\n " + c, {Video("A"), Video("C")}, 0},
             Row{a + "garbage" + c, {Video("A"), Video("C")}, 1},
             Row{a + R"({"itemType":"x"})" + c, {Video("A"), Video("C")}, 1},
             Row{a + c.substr(0, c.size() - 1), {Video("A")}, 1},
             Row{a + "{\"x\":" + std::string(20, '[') + std::string(20, ']') + "}" + c, {Video("A"), Video("C")}, 1},
         }) {
        auto parsed = FavoriteList::Parse(r.text);
        EXPECT_EQ(parsed.entries, r.expected) << r.text;
        EXPECT_EQ(parsed.errors.empty(), r.errors == 0) << r.text;
    }
}

}  // namespace
