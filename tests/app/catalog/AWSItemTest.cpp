// The catalog entry loader against a real content store in a temp folder, read over file:// (the
// embedded default) and over a real HTTP server on loopback, a real private data directory, real
// JPEG decoding and encoding, and the headless engine.
#include "app/catalog/AWSItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/catalog/AWSHandler.h"
#include "app/catalog/DataManager.h"
#include "app/localization/Localizer.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/catalog/CatalogFixture.h"
#include "tests/app/catalog/LoaderFixture.h"
#include "tests/engine/net/LoopbackHttpServer.h"

using namespace app;
using namespace engine;

namespace {

namespace fs = std::filesystem;

// A failed encode comes back as an empty vector and not as a test failure, so it would show up
// later, when the written file does not decode.
std::vector<uint8_t> Jpeg(int width, int height, Rgba8 colour) {
    auto texture = Texture2D::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, colour);
    auto bytes = texture->EncodeToJPG(90);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// Every file below `root` with its contents, but the preference store's own files.
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
    // Keys are paths relative to `root`, so comparing two of these maps with == finds a file that
    // was added, removed or changed. Folders are not recorded, so a new empty folder goes
    // unnoticed.
    std::map<std::string, std::string> out;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        // The name is searched for as a substring, which also leaves out the files SQLite may keep
        // beside its database, such as prefs.sqlite-journal.
        if (entry.is_regular_file() && name.find("prefs.sqlite") == std::string::npos)
            out[name] = catalogtest::ReadFile(entry.path());
    }
    return out;
}

// Adds cells, JPEG files and HTTP routes to the loader fixture, so that one test body can place
// content in the store and read it over either kind of base address.
class EntryLoader : public loadertest::LoaderTest {
protected:
    void WriteJpeg(const fs::path& file, int width, int height, Rgba8 colour = {200, 80, 40, 255}) {
        // An ofstream does not create missing folders; without this the write would fail silently.
        fs::create_directories(file.parent_path());
        const auto bytes = Jpeg(width, height, colour);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
        // A file outside the store has a relative path that begins with "..", for example
        // "../data/Music/a.jpg", and gets no route. Pictures placed in the data directory are
        // therefore not offered by the server.
        if (auto key = fs::relative(file, store).string(); !key.starts_with("..")) Publish(key);
    }
    void WriteStoreFile(const std::string& key, const std::string& content) {
        LoaderTest::WriteStoreFile(key, content);
        Publish(key);
    }
    // The HTTP server answers a store key with the file as it is when asked.
    void Publish(const std::string& key) {
        // The path is captured by value because the handler runs long after `key` has gone. The
        // file is read at each request, so a later change to it is what the next request gets.
        http.Route("/" + key, [file = store / key](const tums::test::HttpRequest&, tums::test::HttpConnection& c) {
            c.Respond(200, catalogtest::ReadFile(file), "application/octet-stream");
        });
    }

    // A cell as the browsers make one: the loader on the cell, the picture on a child.
    template <typename Item = AWSItem>
    Item* MakeCell() {
        auto* cell = ui::CreateUIObject("Cell 0");
        auto* thumb = ui::CreateUIObject("Thumb", cell->transform());
        picture = thumb->AddComponent<ui::RawImage>();
        return cell->AddComponent<Item>();
    }

    // Waits until the named routine is no longer running. A routine that failed, or that never
    // started, also counts as finished, so callers have to check its effects afterwards.
    bool Finish(AWSItem* item, const char* routine) {
        return PumpUntil([&] { return !item->IsRunningCoroutine(routine); });
    }

    // Refers to the picture of the cell made last: each MakeCell replaces it, so a test with
    // several cells has to check one picture before it makes the next cell.
    Ref<ui::RawImage> picture;
    tums::test::LoopbackHttpServer http;
};

// The loads from the store, over file:// and over HTTP: every item takes the base address from
// the content settings.
class StoreLoad : public EntryLoader, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        EntryLoader::SetUp();
        ASSERT_TRUE(http.ok());
        // For the file case the setting stays as the base fixture leaves it. Items read the
        // setting when they are given an entry, so it has to be in place before the test body
        // runs.
        if (GetParam()) engine::Config::Global().Set("content.base_url", http.Url("/"));
    }
    // The address the items are expected to use. Both forms end in a slash because store keys are
    // appended to it directly.
    std::string base() const { return GetParam() ? http.Url("/") : "file://" + store.string() + "/"; }
};

// The generator names the runs "file" and "http", so a failure tells which transport broke instead
// of showing a bare index.
INSTANTIATE_TEST_SUITE_P(Bases, StoreLoad, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "http" : "file"; });

// Counts how often the description hook runs, then hands on to the normal handling so the item
// behaves as usual. The count tells a load that succeeded from a routine that merely ended.
struct CountingItem : AWSItem {
    int done = 0;
    void OnDescriptionDone() override {
        ++done;
        AWSItem::OnDescriptionDone();
    }
};

TEST_F(EntryLoader, SetAWSItemChangesTheKindOnlyForAStoreKindName) {
    auto* item = MakeCell();
    item->itemType = AWS_ITEM_TYPE::MUSIC;
    struct Case {
        const char* text;
        AWS_ITEM_TYPE after;
    };
    // Applied in order: each row starts from the kind the row before left.
    const Case cases[] = {{"", AWS_ITEM_TYPE::MUSIC},     {"BOOK", AWS_ITEM_TYPE::BOOK},
                          {"book", AWS_ITEM_TYPE::BOOK},  {"VIDEO", AWS_ITEM_TYPE::VIDEO},
                          {"GAME", AWS_ITEM_TYPE::VIDEO}, {" MUSIC", AWS_ITEM_TYPE::VIDEO},
                          {"MUSIC", AWS_ITEM_TYPE::MUSIC}};
    // The match is exact: "GAME" leaves VIDEO in place, and " MUSIC" with its leading space does
    // too, so the kind text is not trimmed. The lower-case "book" row cannot show a change by
    // itself, since BOOK was already set.
    for (const Case& c : cases) {
        item->SetAWSItem("Music/swedish/a.wav", "Music/swedish/a_thumb.jpg", "Music/swedish/a_desc.txt", c.text);
        EXPECT_EQ(item->itemType, c.after) << "kind text '" << c.text << "'";
        // The raw text is kept even when the kind does not follow it: after "GAME" the item has
        // typeOfFile "GAME" and itemType VIDEO.
        EXPECT_EQ(item->typeOfFile, c.text);
    }
    EXPECT_EQ(item->path, "Music/swedish/a.wav");
    EXPECT_EQ(item->thumbnailPath, "Music/swedish/a_thumb.jpg");
    EXPECT_EQ(item->descPath, "Music/swedish/a_desc.txt");
    // The base address comes from the content settings when the scene set none.
    EXPECT_EQ(item->awsBase, "file://" + store.string() + "/");
}

TEST_P(StoreLoad, DescriptionGivesTitleInTheUiLanguageAndBrand) {
    // The title depends on the UI language, so the localizer is set to German before any
    // description is loaded.
    auto* localizer = GameObject::Create("Localizer")->AddComponent<Localizer>();
    localizer->ChangeLanguage(SystemLanguage::German);
    // The German entry has a line break and a space before it and a space after it; none of these
    // may reach the title, which must read "Sommerlied".
    WriteStoreFile("Music/swedish/summer_desc.txt",
                   "title_swe:Sommarvisan,title_en:Summer song,\n title_ge:Sommerlied , type:MUSIC,"
                   "credits:Music!lyrics,brand:flakko,");
    WriteStoreFile("Music/swedish/plain_desc.txt", "title_swe:Vanlig,type:MUSIC,");

    auto* flakko = MakeCell<CountingItem>();
    flakko->SetAWSItem("Music/swedish/summer.wav", "Music/swedish/summer_thumb.jpg", "Music/swedish/summer_desc.txt",
                       "MUSIC");
    flakko->StartGetDescription();
    ASSERT_TRUE(Finish(flakko, AWSItem::kDescriptionRoutine));
    // The hook has to run once for a load, not once for each entry of the file.
    EXPECT_EQ(flakko->done, 1);
    EXPECT_EQ(flakko->title, "Sommerlied");
    EXPECT_EQ(flakko->GetBrand(), "flakko");
    EXPECT_EQ(flakko->descriptionData.size(), 7u);  // the trailing comma leaves an empty entry
    EXPECT_TRUE(log_->Contains("Getting Description: " + base() + "Music/swedish/summer_desc.txt"));

    // No German title and no brand: the title stays, the brand is not assigned.
    auto* plain = MakeCell<CountingItem>();
    plain->title = "Shown before";
    plain->SetAWSItem("Music/swedish/plain.wav", "", "Music/swedish/plain_desc.txt", "");
    plain->StartGetDescription();
    ASSERT_TRUE(Finish(plain, AWSItem::kDescriptionRoutine));
    EXPECT_EQ(plain->done, 1);
    // There is no fallback to another language: the file does offer "Vanlig" as the Swedish title,
    // but the title set beforehand stays.
    EXPECT_EQ(plain->title, "Shown before");
    // The item has its own placeholder for a missing brand; DataManager::GetBrandName answers
    // "not_assigned" instead.
    EXPECT_EQ(plain->GetBrand(), "NOT ASSIGNED");
}

TEST_P(StoreLoad, FailedDescriptionLeavesEntriesAndTitle) {
    auto* item = MakeCell<CountingItem>();
    // No file or route exists for the key requested below, so the load fails on both bases. These
    // entries are put in by hand to show that the failure does not clear them.
    item->descriptionData = {"title_en:Old", "brand:hubbe"};
    item->title = "Old";
    item->SetAWSItem("Videos/swedish/gone.mp4", "", "Videos/swedish/gone_desc.txt", "VIDEO");
    item->StartGetDescription();
    ASSERT_TRUE(Finish(item, AWSItem::kDescriptionRoutine));
    EXPECT_EQ(item->done, 0);
    EXPECT_EQ(item->title, "Old");
    // GetBrand looks in descriptionData, so "hubbe" proves that the old entries are still there.
    EXPECT_EQ(item->GetBrand(), "hubbe");
}

TEST_P(StoreLoad, NetworkThumbnailIsShownTransparentCachedAndRecorded) {
    WriteJpeg(store / "Videos/swedish/summer_thumb.jpg", 32, 20);
    auto* item = MakeCell();
    // Starts opaque, so that the alpha of 0 checked below can only come from the load.
    picture->color = Color(1, 1, 1, 1);
    item->SetAWSItem("Videos/swedish/summer.mp4", "Videos/swedish/summer_thumb.jpg", "Videos/swedish/summer_desc.txt",
                     "VIDEO");
    item->LoadThumbnailImage();
    ASSERT_TRUE(Finish(item, AWSItem::kThumbnailRoutine));

    ASSERT_TRUE(picture->texture);
    EXPECT_EQ(picture->texture->width(), 32);
    EXPECT_EQ(picture->color.a, 0.0f);
    // The test never hands the picture to the item: the loader has found the RawImage on the child
    // by itself.
    EXPECT_EQ(item->rawImage.get(), picture.get());

    // The cached copy lies in the data directory under the same key as in the store. It is decoded
    // here instead of compared, since a re-encoded JPEG need not have the same bytes as its
    // source.
    const std::string cached = catalogtest::ReadFile(data / "Videos/swedish/summer_thumb.jpg");
    auto decoded = DecodeImage(std::span(reinterpret_cast<const uint8_t*>(cached.data()), cached.size()));
    ASSERT_TRUE(decoded) << "the cached copy is a JPEG";
    EXPECT_EQ(decoded->width, 32);
    EXPECT_EQ(decoded->height, 20);
    // The sidecar's name is the thumbnail key with ".data" in place of ".jpg", and its content is
    // exactly the JSON of the entry.
    EXPECT_EQ(catalogtest::ReadFile(data / "Videos/swedish/summer_thumb.data"), item->ToAWSData().ToJson());
    // Compared as text, so the order of the fields, the spacing and the number for the kind (0 for
    // VIDEO) are all fixed by this check.
    EXPECT_EQ(item->ToAWSData().ToJson(),
              "{\"itemType\":0,\"awsBase\":\"" + base() +
                  "\",\"path\":\"Videos/swedish/summer.mp4\",\"thumbnailPath\":\"Videos/swedish/summer_thumb.jpg\","
                  "\"descPath\":\"Videos/swedish/summer_desc.txt\"}");
}

TEST_P(StoreLoad, FailedThumbnailKeepsThePictureAndStillWritesTheSidecar) {
    auto* item = MakeCell();
    auto before = Texture2D::Create(4, 4);
    picture->texture = before;
    picture->color = Color(1, 1, 1, 1);
    item->SetAWSItem("Books/swedish/pc/gone.book", "Books/swedish/pc/gone_thumb.jpg", "Books/swedish/pc/gone_desc.txt",
                     "BOOK");
    item->LoadThumbnailImage();
    ASSERT_TRUE(Finish(item, AWSItem::kThumbnailRoutine));

    // Compares the texture objects and not their pixels: the picture must still hold the very
    // texture it had before the load.
    EXPECT_EQ(picture->texture, before);
    EXPECT_EQ(picture->color.a, 1.0f);
    EXPECT_TRUE(log_->Contains("ERROR IMAGE DOWNLOAD: "));
    // The two files are independent: a failed download leaves no JPEG behind, yet the entry's
    // details are recorded.
    EXPECT_FALSE(fs::exists(data / "Books/swedish/pc/gone_thumb.jpg"));
    const std::string sidecar = catalogtest::ReadFile(data / "Books/swedish/pc/gone_thumb.data");
    EXPECT_EQ(sidecar, item->ToAWSData().ToJson());
    // The kind is stored as a number, 2 for BOOK, so reordering the enum would change the meaning
    // of sidecars already written.
    EXPECT_NE(sidecar.find("\"itemType\":2"), std::string::npos);
}

TEST_P(StoreLoad, ThumbnailKeyLeavingTheDataDirectoryWritesNothing) {
    // A real picture where each key would lead, so only the refusal keeps it from being read
    // and written: tmp/store/../x is tmp/x, and so is tmp/data/../x.
    WriteJpeg(tmp.path / "outside_thumb.jpg", 8, 8);
    // The target of "Videos/swedish/../outside_thumb.jpg", which resolves to a place still inside
    // the store. That key is refused like the others, so ".." is not accepted even where it does
    // not lead out.
    WriteJpeg(store / "Videos/outside_thumb.jpg", 8, 8);
    const auto before = FilesUnder(tmp.path);
    for (const char* key : {"Videos/swedish/../../../outside_thumb.jpg", "../outside_thumb.jpg",
                            "Videos/swedish/../outside_thumb.jpg", "/etc/outside_thumb.jpg"}) {
        // A new cell for each key, so that its picture starts without a texture and cannot carry
        // one over from the key before.
        auto* item = MakeCell();
        item->SetAWSItem("Videos/swedish/outside.mp4", key, "Videos/swedish/outside_desc.txt", "VIDEO");
        item->LoadThumbnailImage();
        ASSERT_TRUE(Finish(item, AWSItem::kThumbnailRoutine));
        EXPECT_FALSE(picture->texture) << key;
    }
    // The snapshot covers the whole temp folder, store and data directory included, so a cached
    // JPEG or a sidecar written anywhere in it would show.
    EXPECT_EQ(FilesUnder(tmp.path), before);
    EXPECT_EQ(log_->Count("Thumbnail key refused: "), 4);
    // The refusal comes before any request is sent. This says something in the HTTP run; in the
    // file run no request is expected anyway.
    EXPECT_EQ(http.requestCount(), 0);
}

// The player scene reads the chosen entry after the browser's scene (and the cell's loader with
// it) is gone.
TEST_F(EntryLoader, TheChosenEntryOutlivesItsLoader) {
    auto* item = MakeCell();
    item->SetAWSItem("Books/swedish/android/ab.book", "Books/swedish/android/ab_thumb.jpg",
                     "Books/swedish/android/ab_desc.txt", "BOOK");
    DataManager::currentAWSItem = item;
    ASSERT_EQ(DataManager::currentAWSItem.get(), item);
    engine::Object::Destroy(item->gameObject());
    // One frame is run so that the destruction has taken effect before the reference is checked.
    Step();
    EXPECT_FALSE(DataManager::currentAWSItem);
    // The reference to the loader is now empty, but the entry's data is still available through
    // the same object.
    const auto chosen = DataManager::currentAWSItem.data();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->itemType, AWS_ITEM_TYPE::BOOK);
    EXPECT_EQ(chosen->path, "Books/swedish/android/ab.book");
    EXPECT_EQ(chosen->descPath, "Books/swedish/android/ab_desc.txt");

    // Assigning null differs from losing the loader: it drops the kept data as well.
    DataManager::currentAWSItem = nullptr;
    EXPECT_FALSE(DataManager::currentAWSItem.data().has_value());
}

TEST_F(EntryLoader, DiskThumbnailIsShownTransparentAndWritesNothing) {
    WriteJpeg(data / "Music/swedish/song_thumb.jpg", 12, 10);
    WriteJpeg(tmp.path / "favourites dir/song_thumb.jpg", 6, 6);
    const auto before = FilesUnder(tmp.path);
    struct Case {
        std::string path;
        int width;
    };
    // A path under the data directory as the cache names it, and a full path (with a space).
    const Case cases[] = {{"Music/swedish/song_thumb.jpg", 12}, {(tmp.path / "favourites dir/song_thumb.jpg").string(), 6}};
    for (const Case& c : cases) {
        auto* item = MakeCell();
        picture->color = Color(1, 1, 1, 1);
        item->SetAWSItem("Music/swedish/song.wav", c.path, "Music/swedish/song_desc.txt", "MUSIC");
        // A relative thumbnail path is looked up under the data directory and a full path is used
        // as it stands. The widths 12 and 6 tell which of the two files was read.
        item->LoadThumbnailImageFromDisk();
        ASSERT_TRUE(Finish(item, AWSItem::kThumbnailRoutine));
        ASSERT_TRUE(picture->texture) << c.path;
        EXPECT_EQ(picture->texture->width(), c.width);
        EXPECT_EQ(picture->color.a, 0.0f);
    }
    // Unlike the load from the store, this one leaves no sidecar and no second copy of the
    // picture.
    EXPECT_EQ(FilesUnder(tmp.path), before);
}

// A cached copy that does not decode is the cache's own fault: it goes, the picture comes from
// the store and is cached whole. A damaged file outside the cache (a favourite's full path) is
// not the cache's to delete.
TEST_P(StoreLoad, ADamagedCachedThumbnailIsRemovedAndFetchedAnew) {
    WriteJpeg(store / "Music/swedish/song_thumb.jpg", 12, 10);
    DataManager::GeneratePaths();
    const fs::path cached = data / "Music/swedish/song_thumb.jpg";
    const fs::path outside = tmp.path / "elsewhere_thumb.jpg";
    for (const fs::path& file : {cached, outside}) std::ofstream(file, std::ios::binary) << "\xFF\xD8\xFF\xE0 cut short";

    auto* item = MakeCell();
    item->SetAWSItem("Music/swedish/song.wav", "Music/swedish/song_thumb.jpg", "Music/swedish/song_desc.txt", "MUSIC");
    item->LoadThumbnailImageFromDisk();
    ASSERT_TRUE(Finish(item, AWSItem::kThumbnailRoutine));
    ASSERT_TRUE(picture->texture);
    EXPECT_EQ(picture->texture->width(), 12);
    EXPECT_EQ(log_->Count("Damaged stored thumbnail removed: Music/swedish/song_thumb.jpg"), 1);
    const std::string bytes = catalogtest::ReadFile(cached);
    EXPECT_TRUE(DecodeJpeg(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())).ok());

    item->thumbnailPath = outside.string();
    item->LoadThumbnailImageFromDisk();
    ASSERT_TRUE(Finish(item, AWSItem::kThumbnailRoutine));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(log_->Count("Damaged stored thumbnail removed: "), 1);
}

TEST_P(StoreLoad, ANewThumbnailLoadReplacesTheRunningOne) {
    // A recycled cell gets its next entry while the picture of the last one is still coming.
    WriteJpeg(store / "Videos/swedish/first_thumb.jpg", 40, 40);
    WriteJpeg(store / "Videos/swedish/second_thumb.jpg", 16, 16);
    auto* item = MakeCell();
    item->SetAWSItem("Videos/swedish/first.mp4", "Videos/swedish/first_thumb.jpg", "Videos/swedish/first_desc.txt",
                     "VIDEO");
    item->LoadThumbnailImage();
    item->SetAWSItem("Videos/swedish/second.mp4", "Videos/swedish/second_thumb.jpg", "Videos/swedish/second_desc.txt",
                     "VIDEO");
    // Started before a single frame has been pumped, so the first load cannot have finished.
    item->LoadThumbnailImage();
    ASSERT_TRUE(Finish(item, AWSItem::kThumbnailRoutine));
    // Ten more frames give the first load, if it were still alive, time to overwrite the picture.
    Step(10);
    ASSERT_TRUE(picture->texture);
    EXPECT_EQ(picture->texture->width(), 16);
    EXPECT_TRUE(fs::exists(data / "Videos/swedish/second_thumb.data"));
    // The first load was stopped before it reached its sidecar, and did not go on unseen in the
    // background.
    EXPECT_FALSE(fs::exists(data / "Videos/swedish/first_thumb.data"));
}

}  // namespace
