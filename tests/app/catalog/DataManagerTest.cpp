#include "app/catalog/DataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/app/catalog/CatalogFixture.h"
#include "tests/support/EngineFixture.h"

using namespace app;
using namespace catalogtest;
using engine::PlayerPrefs;

namespace {

// The full set of folders, 41 in all: 11 fixed ones, and for each of five languages three media
// folders plus three platform folders under Books. Tests compare for equality, so an unexpected
// extra folder fails as well.
std::set<std::string> ExpectedTree() {
    std::set<std::string> tree = {"Videos", "Music", "Books", "Paintings", "Books/debug", "Books/debug/pc",
                                  "Books/debug/android", "Books/debug/ios", "Music/debug", "Videos/debug",
                                  "Videos/debug/swedish"};
    for (std::string lang : {"german", "swedish", "danish", "norwegian", "english"}) {
        tree.insert("Videos/" + lang);
        tree.insert("Music/" + lang);
        tree.insert("Books/" + lang);
        for (std::string p : {"pc", "ios", "android"}) tree.insert("Books/" + lang + "/" + p);
    }
    return tree;
}

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// Wider than it is high, so a swap of width and height between saving and decoding would be
// noticed.
std::shared_ptr<engine::Texture2D> Picture() {
    auto tex = engine::Texture2D::Create(8, 4, "thumb");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, engine::Rgba8{200, 40, 40, 255});
    tex->Apply();
    return tex;
}

class Storage : public DataDirTest {
protected:
    // Sees log lines even though the base fixture sets the log to quiet.
    tumstest::LogRecorder log;
};

TEST_F(Storage, GeneratePathsCreatesTheWholeTreeOnce) {
    EXPECT_FALSE(DataManager::DirectoriesExists());
    DataManager::GeneratePaths();
    EXPECT_EQ(FoldersUnder(data), ExpectedTree());
    EXPECT_TRUE(DataManager::DirectoriesExists());
    // The marker folders decide: with "Books" and "Music/debug" present, nothing is made again.
    fs::remove(data / "Videos" / "german");
    DataManager::GeneratePaths();
    EXPECT_FALSE(fs::exists(data / "Videos" / "german"));
    // Test-content folders are judged on their own marker.
    fs::remove_all(data / "Music" / "debug");
    DataManager::GeneratePaths();
    EXPECT_TRUE(fs::is_directory(data / "Music" / "debug"));
}

TEST_F(Storage, GeneratePathsCompletesATreeLeftHalfMade) {
    // A first run that stopped after making "Books" and a little of the test folders.
    fs::create_directories(data / "Books" / "german");
    // Both marker folders are present here, and the call must still add everything else; in the
    // test above, a folder removed after a complete run stays away.
    fs::create_directories(data / "Music" / "debug");
    DataManager::GeneratePaths();
    EXPECT_EQ(FoldersUnder(data), ExpectedTree());
}

TEST_F(Storage, SaveImageCachesAJpegAtTheTrimmedKey) {
    const std::string key = " Videos/swedish/summer_thumb.jpg\n";
    ASSERT_TRUE(DataManager::SaveImage(key, *Picture()).ok());
    // The message carries the key as it was passed, space and line break included, while the file
    // itself lies at the trimmed key.
    EXPECT_TRUE(log.Contains("SavedImage to file: " + data.string() + "/" + key));
    EXPECT_EQ(FoldersUnder(data), ExpectedTree()) << "the first save makes the tree";
    const std::string bytes = ReadFile(data / "Videos/swedish/summer_thumb.jpg");
    auto decoded = engine::DecodeJpeg(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded->width, 8);
    EXPECT_EQ(decoded->height, 4);
    EXPECT_TRUE(DataManager::FileExist("Videos/swedish/summer_thumb.jpg "));
    // A folder does not count as an existing file.
    EXPECT_FALSE(DataManager::FileExist("Videos/swedish"));
    // This path does resolve to the file just saved, but a key that climbs out of the data
    // directory and back in is refused.
    EXPECT_FALSE(DataManager::FileExist("../data/Videos/swedish/summer_thumb.jpg"));
}

TEST_F(Storage, KeysThatLeaveTheDataDirectoryWriteNothing) {
    auto picture = Picture();
    for (const char* key : {"../escape_thumb.jpg", "Videos/../../escape_thumb.jpg", "/tmp/escape_thumb.jpg"}) {
        auto r = DataManager::SaveImage(key, *picture);
        EXPECT_FALSE(r.ok()) << key;
        EXPECT_TRUE(log.Contains("SaveImage: not saved")) << key;
    }
    EXPECT_FALSE(fs::exists(tmp.path / "escape_thumb.jpg"));
    // A folder that is not part of the tree is not made for a thumbnail.
    EXPECT_FALSE(DataManager::SaveImage("Nowhere/x_thumb.jpg", *picture).ok());
    EXPECT_FALSE(fs::exists(data / "Nowhere"));

    AWSData item;
    item.path = "x";
    // The escaping key is turned into a sidecar path first, and no file may result from that
    // either.
    EXPECT_FALSE(DataManager::SaveItemData(DataManager::ThumbnailSidecarBase("../escape_thumb.jpg"), item).ok());
    // SaveItemData takes a full path instead of a key, so a path outside the data directory has to
    // be refused here too.
    EXPECT_FALSE(DataManager::SaveItemData((tmp.path / "elsewhere").string(), item).ok());
    EXPECT_FALSE(fs::exists(tmp.path / "escape_thumb.data"));
    EXPECT_FALSE(fs::exists(tmp.path / "elsewhere.data"));
}

// A data directory that cannot hold the tree (here: below a plain file, which even root cannot
// write into): the first save says so once, and every later thumbnail and sidecar save is
// skipped without a word, while the cache goes on working as soon as the directory can be used.
TEST_F(Storage, AStorageThatCannotBeWrittenIsReportedOnceAndThenLeftAlone) {
    Touch(tmp.path / "blocked");
    const fs::path unwritable = tmp.path / "blocked" / "data";
    engine::DataDirectory::Set(unwritable);
    auto picture = Picture();
    AWSData item;
    item.path = "Videos/swedish/a.mp4";
    for (int i = 0; i < 20; ++i) {
        const std::string key = "Videos/swedish/v" + std::to_string(i) + "_thumb.jpg";
        EXPECT_FALSE(DataManager::SaveImage(key, *picture).ok());
        DataManager::GeneratePaths();
        EXPECT_FALSE(DataManager::SaveItemData(DataManager::ThumbnailSidecarBase(key), item).ok());
    }
    EXPECT_TRUE(DataManager::StorageUnwritable());
    EXPECT_EQ(log.Count("Storage is read-only"), 1);
    // The directory's own report (once), the first save announced, the refusal; then silence.
    EXPECT_LE(log.lines.size(), 3u) << ::testing::PrintToString(log.lines);

    engine::DataDirectory::Set(data);
    EXPECT_FALSE(DataManager::StorageUnwritable());
    EXPECT_TRUE(DataManager::SaveImage("Videos/swedish/v0_thumb.jpg", *picture).ok());
    EXPECT_TRUE(fs::is_regular_file(data / "Videos/swedish/v0_thumb.jpg"));
}

// What a run killed in the middle of an atomic write leaves: hidden temporaries beside their
// targets. The start removes them from the folders the cache writes, and only them.
TEST_F(Storage, TemporariesOfKilledWritesAreRemovedAtStart) {
    DataManager::GeneratePaths();
    const std::vector<fs::path> left = {data / "Videos/swedish/.a_thumb.jpg.tmp-4242-0",
                                        data / "Music/english/.s_thumb.data.tmp-17-3",
                                        data / "Books/german/android/.b_thumb.jpg.tmp-1-12",
                                        data / "Paintings/.p.json.tmp-99-1"};
    const std::vector<fs::path> kept = {data / "Videos/swedish/a_thumb.jpg", data / "Videos/swedish/.hidden",
                                        data / "Music/english/.x.tmp-notapid",
                                        data / "Downloaded/Video/.d.mp4.tmp-5-0",  // the downloads' own
                                        data / "Caches/Video/.c.mp4.tmp-5-1"};
    for (const auto& file : left) Touch(file);
    for (const auto& file : kept) Touch(file);
    EXPECT_EQ(DataManager::RemoveUnfinishedWrites(), 4);
    for (const auto& file : left) EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(DataManager::RemoveUnfinishedWrites(), 0);
}

TEST_F(Storage, SidecarHoldsTheEntryJsonAndIsReplaced) {
    DataManager::GeneratePaths();
    // The base is a full path: the key is trimmed, put under the data directory and loses ".jpg".
    // SaveItemData adds ".data" to it.
    const std::string base = DataManager::ThumbnailSidecarBase("Music/english/song_thumb.jpg ");
    EXPECT_EQ(base, data.string() + "/Music/english/song_thumb");
    AWSData item;
    item.itemType = AWS_ITEM_TYPE::MUSIC;
    item.path = "Music/english/song.wav";
    ASSERT_TRUE(DataManager::SaveItemData(base, item).ok());
    // The second save has different content, so the file matches the new JSON only if it was
    // replaced and not appended to.
    item.awsBase = "https://cdn.example.org/";
    ASSERT_TRUE(DataManager::SaveItemData(base, item).ok());
    EXPECT_EQ(ReadFile(base + ".data"), item.ToJson());
    EXPECT_TRUE(DataManager::FileExistFullPath(base + ".data"));
    EXPECT_TRUE(log.Contains("File: " + base + ".data"));
    EXPECT_FALSE(DataManager::FileExistFullPath(base + ".missing"));
    // A path is logged when the file is found, and not when it is missing.
    EXPECT_FALSE(log.Contains("File: " + base + ".missing"));
}

TEST_F(Storage, DeleteCacheKeepsDownloadsAndTheVideoCacheButNoPreference) {
    DataManager::GeneratePaths();
    Touch(data / "Videos/swedish/a_thumb.jpg");
    Touch(data / "Paintings/p.json");
    Touch(data / "Downloaded/Video/d.mp4");
    Touch(data / "Caches/Video/c.mp4");
    DataManager::AddFavoriteToList(AWSData{});
    PlayerPrefs::SetString("Language", "German");
    PlayerPrefs::SetFloat("SFX_LEVEL_PPKEY", 0.5f);
    // The values are on disk before the deletion, so finding them gone after Reopen shows that the
    // deletion itself was saved.
    ASSERT_TRUE(PlayerPrefs::Save());

    DataManager::DeleteCache();
    for (const char* gone : {"Videos", "Music", "Books", "Paintings"}) EXPECT_FALSE(fs::exists(data / gone)) << gone;
    // Downloads and the video cache lie in the same data directory but are not part of the catalog
    // tree, so they stay.
    EXPECT_TRUE(fs::exists(data / "Downloaded/Video/d.mp4"));
    EXPECT_TRUE(fs::exists(data / "Caches/Video/c.mp4"));
    EXPECT_FALSE(DataManager::DirectoriesExists());
    Reopen();  // the deletion was saved
    for (const char* key : {"favoritelist", "Language", "SFX_LEVEL_PPKEY"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(Storage, DeleteCacheWithoutATreeOnlyClearsPreferences) {
    Touch(data / "Videos/stray.jpg");  // no "Books": the tree was never made
    PlayerPrefs::SetInt("showedGDPR", 1);
    DataManager::DeleteCache();
    EXPECT_TRUE(fs::exists(data / "Videos/stray.jpg"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("showedGDPR"));
}

TEST_F(Storage, BrandNameFromTheChosenItemsDescription) {
    struct Row {
        std::vector<std::string> description;
        const char* brand;
        bool warned;
    };
    // The last row holds two rules: of several brand entries the later one wins, and lower-casing
    // covers letters outside ASCII, so \xc3\x85 (Å) becomes \xc3\xa5 (å).
    for (const auto& r : {Row{{}, "not_assigned", true},
                          Row{{"title_en:A", "type:VIDEO"}, "not_assigned", true},
                          Row{{"brand:Tumsarna", "title_en:A", ""}, "tumsarna", false},
                          Row{{"brand:x", "brand:\xc3\x85SA"}, "\xc3\xa5sa", false}}) {
        DataManager::descriptionData = r.description;
        // The recorder keeps counting from row to row, so each row is judged by the difference.
        const int before = log.Count("Brand not assiged missing description data");
        EXPECT_EQ(DataManager::GetBrandName(), r.brand);
        EXPECT_EQ(log.Count("Brand not assiged missing description data") - before, r.warned ? 1 : 0);
    }
}

}  // namespace
