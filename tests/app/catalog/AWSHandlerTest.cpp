// The catalog loader against real stores: a local directory store in a temp folder, a loopback
// HTTP server speaking for S3 (refusals, hostile listings, silence), moto's S3 when it is
// installed, and the demo content store when it has been generated.
#include "app/catalog/AWSHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/catalog/ContentSettings.h"
#include "app/catalog/DescriptionFile.h"
#include "app/localization/Localizer.h"
#include "engine/cloud/S3ObjectStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SafePath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/catalog/LoaderFixture.h"
#include "tests/engine/cloud/ObjectStoreTestPeers.h"

using namespace app;
using namespace loadertest;
using engine::ObjectInfo;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with expected content
// fails without a separate check.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The position in the vector becomes the item's index in the loader. The shared time lies one hour
// past the clock's epoch, so it can be told from a default time_point.
std::vector<ObjectInfo> Objects(const std::vector<std::string>& keys) {
    std::vector<ObjectInfo> out;
    for (const auto& key : keys) out.push_back({key, std::chrono::system_clock::time_point(std::chrono::hours(1)), 1});
    return out;
}

// A ListObjectsV2 answer with url-encoded keys, as S3 sends it for the catalog.
std::string ListingXml(const std::vector<std::string>& encodedKeys) {
    // Keys go in as they are, so callers must pass them percent-encoded already. The prefix is
    // fixed whatever the keys are, and IsTruncated false marks the answer as the last page.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ListBucketResult xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\">"
        "<Name>tums-content</Name><Prefix>Videos%2Fswedish</Prefix><KeyCount>" +
        std::to_string(encodedKeys.size()) + "</KeyCount><MaxKeys>1000</MaxKeys><EncodingType>url</EncodingType>"
        "<IsTruncated>false</IsTruncated>";
    for (const auto& key : encodedKeys)
        xml += "<Contents><Key>" + key +
               "</Key><LastModified>2024-05-01T10:00:00.000Z</LastModified><ETag>&quot;e&quot;</ETag>"
               "<Size>10</Size><StorageClass>STANDARD</StorageClass></Contents>";
    return xml + "</ListBucketResult>";
}

}  // namespace

class AWSHandlerTest : public LoaderTest {};

// --- Listings over the local directory store ---

TEST_F(AWSHandlerTest, AVideoListingYieldsTheMediaFileAtItsPositionAmongAllObjects) {
    WriteStoreFile("Videos/swedish/a.mp4");
    WriteStoreFile("Videos/swedish/a_thumb.jpg");
    WriteStoreFile("Videos/swedish/a_desc.txt");
    auto* loader = MakeLoader();
    auto list = std::make_shared<std::vector<VideoItemData>>();

    auto task = loader->GetVideoObjects("Videos", list);
    ASSERT_TRUE(PumpUntil([&] { return task.isDone(); }));
    EXPECT_TRUE(task.ok());

    // The listing: the folder marker, a.mp4, a_desc.txt, a_thumb.jpg (byte order).
    ASSERT_EQ(loader->videoData.size(), 1u);
    // The marker takes position 0, so the one media file has index 1 although it is the first
    // record. The index is a position in the listing, not in videoData.
    EXPECT_EQ(loader->videoData[0].index, 1);
    EXPECT_EQ(loader->videoData[0].url, "Videos/swedish/a.mp4");
    EXPECT_EQ(loader->videoData[0].imageUrl, "Videos/swedish/a_thumb.jpg");
    // The current list leaves a video's time at its default, and just the browser's record carries
    // the object's time. Songs and books differ: their current lists hold the time too.
    EXPECT_EQ(loader->videoData[0].lastModified, std::chrono::system_clock::time_point{});
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].filePath, "Videos/swedish/a.mp4");
    EXPECT_EQ((*list)[0].thumbPath, "Videos/swedish/a_thumb.jpg");
    EXPECT_EQ((*list)[0].descPath, "Videos/swedish/a_desc.txt");
    EXPECT_NE((*list)[0].lastModified, std::chrono::system_clock::time_point{});
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(log_->Contains("Fetching all the Objects from Videos/swedish from" + store.string()));
}

TEST_F(AWSHandlerTest, RecordsSkipMarkersPicturesAndTextsButCountThem) {
    auto* loader = MakeLoader();
    std::vector<VideoItemData> list;
    // Positions 0 to 7 in order: a marker, a.mp4 (kept), a picture, a text, b.mp4 (kept, index 4),
    // a marker with stray spaces, a name with .jpg in its middle, and one that reads d.txt without
    // its space. The last two are dropped although neither simply ends in .jpg or .txt.
    loader->LoadAllVideoData(Objects({"Videos/swedish/", "Videos/swedish/a.mp4", "Videos/swedish/a_thumb.jpg",
                                      "Videos/swedish/a_desc.txt", " Videos/swedish/b.mp4\n", "Videos/swedish/ c /",
                                      "Videos/swedish/c.jpg.mp4", "Videos/swedish/d.t xt"}),
                             &list);
    ASSERT_EQ(loader->videoData.size(), 2u);
    EXPECT_EQ(loader->videoData[0].index, 1);
    EXPECT_EQ(loader->videoData[1].index, 4);
    EXPECT_EQ(loader->videoData[1].url, "Videos/swedish/b.mp4");  // trimmed
    // The sidecar names derive from the trimmed key: the extension goes and _desc.txt takes its
    // place, so the stray newline must be gone before this step.
    EXPECT_EQ(list[1].descPath, "Videos/swedish/b_desc.txt");
    EXPECT_EQ(reloads, 1);

    // Building again replaces the current list; the browser's list is appended to.
    loader->LoadAllVideoData(Objects({"Videos/swedish/e.mp4"}), &list);
    // One record is left here and its index starts again at 0, while the browser's list grows from
    // 2 to 3. A browser that wants a fresh list has to clear its own.
    ASSERT_EQ(loader->videoData.size(), 1u);
    EXPECT_EQ(loader->videoData[0].index, 0);
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(AWSHandlerTest, ABookListingReadsThePlatformFolderAndKeepsOnlyBooks) {
    // This has to be set before the listing starts, because the platform name becomes the last
    // folder of the prefix. The book under pc then stays out of the result.
    engine::Config::Global().Set("app.platform", "android");
    WriteStoreFile("Books/swedish/android/bok.book");
    WriteStoreFile("Books/swedish/android/bok_thumb.jpg");
    WriteStoreFile("Books/swedish/android/bok_desc.txt");
    WriteStoreFile("Books/swedish/android/readme.md");
    WriteStoreFile("Books/swedish/pc/annan.book");
    // An age of two days makes the file's own time distinguishable from the time of the listing,
    // which a file just written would not.
    const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(store / "Books/swedish/android/bok.book", stamp);
    auto* loader = MakeLoader();
    auto list = std::make_shared<std::vector<BookItemData>>();

    auto task = loader->GetBookObjects("Books", list);
    ASSERT_TRUE(PumpUntil([&] { return task.isDone(); }));
    ASSERT_EQ(loader->bookData.size(), 1u);
    EXPECT_EQ(loader->bookData[0].url, "Books/swedish/android/bok.book");
    // The folder marker is at 0 and bok.book follows it, since the dot sorts before the underscore
    // of its two sidecars.
    EXPECT_EQ(loader->bookData[0].index, 1);
    EXPECT_EQ(loader->bookData[0].imageUrl, "Books/swedish/android/bok_thumb.jpg");
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].descPath, "Books/swedish/android/bok_desc.txt");
    // Books and songs carry the object's time in the current list too.
    const auto expected = std::chrono::system_clock::now() - std::chrono::hours(48);
    // Both sides are taken from "now minus 48 hours" at slightly different moments, and the two
    // seconds allow for the work done in between.
    EXPECT_LT(std::chrono::abs(loader->bookData[0].lastModified - expected), std::chrono::seconds(2));
    EXPECT_TRUE(log_->Contains("Fetching all the Objects from Books/swedish/android from"));
    EXPECT_TRUE(log_->Contains("PLATFORM IS: "));
}

TEST_F(AWSHandlerTest, WithTheUiInFinnishListingsStayInTheLastContentLanguage) {
    WriteStoreFile("Videos/german/hallo.mp4");
    WriteStoreFile("Videos/swedish/hej.mp4");
    Localizer* keeper = nullptr;
    engine::Instantiate([&](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("Localizer", parent);
        keeper = go->AddComponent<Localizer>();
        for (const char* name : {"Swedish", "German", "Finnish", "English"})
            keeper->texts.push_back({name, std::string("GREETING:") + name + ";"});
        return go;
    });
    auto* loader = MakeLoader();
    Step();

    keeper->ChangeLanguage(engine::SystemLanguage::German);
    EXPECT_EQ(loader->languageType, LanguageType::GERMAN);
    keeper->ChangeLanguage(engine::SystemLanguage::Finnish);
    // Two frames give a late reaction to the change the chance to show before the language is
    // checked again.
    Step(2);
    EXPECT_EQ(loader->languageType, LanguageType::GERMAN);

    // A null list is allowed: the listing then fills the loader's current list alone.
    auto task = loader->GetVideoObjects("Videos", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return task.isDone(); }));
    ASSERT_EQ(loader->videoData.size(), 1u);
    EXPECT_EQ(loader->videoData[0].url, "Videos/german/hallo.mp4");
    EXPECT_TRUE(log_->Contains("Fetching all the Objects from Videos/german from"));

    // The hub's language event is followed as well.
    keeper->currentLanguage = engine::SystemLanguage::Swedish;
    // The field was set directly, without ChangeLanguage, so the event is what brings the news. No
    // frame runs before the check, which means the loader must take over the language within this
    // call.
    EventHandler::OnLanguageChanged();
    EXPECT_EQ(loader->languageType, LanguageType::SWEDISH);
}

TEST_F(AWSHandlerTest, SongListingsEmptyTheCurrentListAtOnceAndCountPlaylists) {
    WriteStoreFile("Music/swedish/sommar.wav");
    WriteStoreFile("Music/swedish/sommar_thumb.jpg");
    WriteStoreFile("Playlists/playlist_0.txt");
    WriteStoreFile("Playlists/playlist_1.txt");
    WriteStoreFile("Playlists/playlist_2.txt");
    WriteStoreFile("Playlists/cover.jpg");
    auto* loader = MakeLoader();
    // A leftover record that the listing has to drop. If the new song were appended instead, the
    // size below would be 2.
    loader->songData.push_back({});
    auto list = std::make_shared<std::vector<MusicItemData>>();
    auto task = loader->GetMusicObjects("Music", list);
    ASSERT_TRUE(PumpUntil([&] { return task.isDone(); }));
    ASSERT_EQ(loader->songData.size(), 1u);
    EXPECT_EQ(loader->songData[0].url, "Music/swedish/sommar.wav");
    EXPECT_EQ(loader->songData[0].imageUrl, "Music/swedish/sommar_thumb.jpg");
    EXPECT_NE(loader->songData[0].lastModified, std::chrono::system_clock::time_point{});

    auto playlists = loader->GetNrOfPlaylists("Playlists");
    ASSERT_TRUE(PumpUntil([&] { return playlists.isDone(); }));
    // The folder holds four files, and cover.jpg does not count as a playlist. The same number is
    // also published in DataManager's static total, checked next.
    EXPECT_EQ(playlists.value(), 3);
    EXPECT_EQ(DataManager::totalAvaiblePlaylists, 3);
    EXPECT_TRUE(log_->Contains("Getting TV playlists"));
}

// --- Lookups ---

TEST_F(AWSHandlerTest, IndexLookupsFindItemsByKeyOrFileName) {
    auto* loader = MakeLoader();
    // There is no folder marker in these lists, so the indexes start at 0 with the first media
    // file.
    loader->LoadAllVideoData(Objects({"Videos/swedish/a.mp4", "Videos/swedish/b.mp4"}), nullptr);
    loader->LoadAllMusicData(Objects({"Music/swedish/sommar.wav", "Music/swedish/vinter.wav"}), nullptr);
    loader->LoadAllBookData(Objects({"Books/swedish/pc/bok.book"}), nullptr);

    // A lookup takes the full address, with the base in front, as well as the bare key tested on
    // the next line. Both forms must lead to the same record.
    EXPECT_EQ(loader->GetIndexOfVideoData(loader->baseAWSPath + "Videos/swedish/b.mp4"), 1);
    EXPECT_EQ(loader->GetIndexOfVideoData("Videos/swedish/a.mp4"), 0);
    EXPECT_EQ(loader->GetIndexOfVideoData("Videos/swedish/unknown.mp4"), -1);
    // An empty text is contained in every string, so it needs its own answer of -1 instead of
    // matching the first record.
    EXPECT_EQ(loader->GetIndexOfVideoData(""), -1);

    // A downloaded song plays from the data directory: found by its file name.
    const std::string downloaded = (data / "Downloads" / "Music" / "vinter.wav").string() + " \n";
    // Neither the base address nor the key's folders occur in this path, so the match rests on
    // vinter.wav alone, once the trailing space and newline are ignored. It is the second song,
    // hence 1.
    EXPECT_EQ(loader->GetIndexOfSongData(downloaded), 1);
    EXPECT_TRUE(log_->Contains("SONG INDEX: 1"));
    EXPECT_EQ(loader->GetIndexOfSongData("/elsewhere/host.wav"), -1);

    EXPECT_EQ(loader->GetIndexOfBookData(loader->baseAWSPath + "Books/swedish/pc/bok.book"), 0);
    EXPECT_TRUE(log_->Contains("BOOK INDEX: 0"));
}

// One name that ends another never finds the other: the key (or file name) is matched whole.
TEST_F(AWSHandlerTest, ANameThatEndsAnotherFindsOnlyItself) {
    auto* loader = MakeLoader();
    loader->LoadAllVideoData(Objects({"Videos/swedish/big_hop.mp4", "Videos/swedish/hop.mp4"}), nullptr);
    loader->LoadAllMusicData(Objects({"Music/swedish/big_hop.wav", "Music/swedish/hop.wav"}), nullptr);
    loader->LoadAllBookData(Objects({"Books/swedish/pc/big_hop.book", "Books/swedish/pc/hop.book"}), nullptr);
    const std::string& base = loader->baseAWSPath;
    struct Case {
        std::string path;
        int video;
    };
    for (const Case& c : {Case{base + "Videos/swedish/hop.mp4", 1}, Case{base + "hop.mp4", 1},  // a brand cell's form
                          Case{" Videos/swedish/hop.mp4 ", 1}, Case{base + "big_hop.mp4", 0},
                          Case{base + "op.mp4", -1}, Case{"swedish/hop.mp4", -1}, Case{base + "Videos/swedish/", -1}}) {
        EXPECT_EQ(loader->GetIndexOfVideoData(c.path), c.video) << c.path;
    }
    EXPECT_EQ(loader->GetIndexOfSongData((data / "Downloaded" / "Music" / "hop.wav").string()), 1);
    EXPECT_EQ(loader->GetIndexOfSongData("op.wav"), -1);
    EXPECT_EQ(loader->GetIndexOfBookData(base + "hop.book"), 1);
    EXPECT_EQ(loader->GetIndexOfBookData(base + "Books/swedish/pc/hop.book"), 1);
}

TEST_F(AWSHandlerTest, PlatformFolderAndWhitespaceRemoval) {
    EXPECT_EQ(AWSHandler::GetPlatformType(), "pc");  // this desktop build
    EXPECT_TRUE(log_->Contains("PLATFORM IS: LinuxPlayer"));
    // The configured name takes precedence over the platform found at run time, which is how the
    // book test gets its android folder on a desktop.
    engine::Config::Global().Set("app.platform", "ios");
    EXPECT_EQ(AWSHandler::GetPlatformType(), "ios");

    // Spaces inside the text go as well, not just those at the ends. The result is therefore no
    // substitute for a key: stored names such as "sommar sol.mp4" keep their inner space in the
    // records.
    EXPECT_EQ(AWSHandler::RemoveWhitespace(" Videos/ swe dish/\ta.mp4\r\n"), "Videos/swedish/a.mp4");
    EXPECT_EQ(AWSHandler::RemoveWhitespace(" \t\n"), "");
}

// --- Refusals, silence and hostile answers from an S3 endpoint ---

TEST_F(AWSHandlerTest, ARefusedListingBuildsNoRecordsAndStillReloads) {
    LoopbackHttpServer server(403,
                              "<?xml version=\"1.0\"?><Error><Code>AccessDenied</Code>"
                              "<Message>Access Denied</Message><RequestId>r1</RequestId></Error>");
    UseS3Store(server.address());
    auto* loader = MakeLoader();
    auto videos = std::make_shared<std::vector<VideoItemData>>();
    auto songs = std::make_shared<std::vector<MusicItemData>>();
    auto books = std::make_shared<std::vector<BookItemData>>();
    // Leftovers for videos and books. A refused listing still counts as a finished one with no
    // objects, so it must empty the current lists rather than keep what was there.
    loader->videoData.push_back({});
    loader->bookData.push_back({});

    // All three listings are started before a frame is pumped, so they may be under way together.
    // The video listing comes first, which the check of requests[0] further down relies on.
    std::vector<engine::Task<>> tasks = {loader->GetVideoObjects("Videos", videos),
                                         loader->GetMusicObjects("Music", songs),
                                         loader->GetBookObjects("Books", books)};
    ASSERT_TRUE(PumpUntil([&] {
        return std::all_of(tasks.begin(), tasks.end(), [](const auto& t) { return t.isDone(); });
    }));
    // An HTTP refusal is not a failed task: each listing ends normally with nothing in it and
    // raises its own reload, three in total. Compare the next test, where no answer comes at all.
    for (const auto& task : tasks) EXPECT_TRUE(task.ok());
    EXPECT_EQ(reloads, 3);
    EXPECT_TRUE(videos->empty() && songs->empty() && books->empty());
    EXPECT_TRUE(loader->videoData.empty() && loader->songData.empty() && loader->bookData.empty());
    EXPECT_EQ(log_->Count("HTTP_ERROR: Forbidden"), 3);

    // The listing asked for the language folder of the bucket.
    const auto requests = server.requestLines();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(requests[0].find("/tums-content"), std::string::npos) << requests[0];
    // The slash between folder and language is encoded as %2F, because the prefix travels as a
    // query value.
    EXPECT_NE(requests[0].find("prefix=Videos%2Fswedish"), std::string::npos) << requests[0];
}

TEST_F(AWSHandlerTest, NoAnswerReportsLostConnectivityForVideosAndFailsSongsAndBooks) {
    // With no listener on the port, the connection is refused instead of answered, so there is no
    // HTTP status to go by.
    UseS3Store("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()));
    auto* checker = MakeChecker();
    auto* loader = MakeLoader();
    Step();
    auto videos = std::make_shared<std::vector<VideoItemData>>();

    auto videoTask = loader->GetVideoObjects("Videos", videos);
    ASSERT_TRUE(PumpUntil([&] { return videoTask.isDone(); }));
    EXPECT_TRUE(videoTask.ok());  // the empty result is built
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(videos->empty());
    // For videos a dead connection has two effects: the checker is told and shows its dialog, and
    // the browsers still get a reload with an empty list.
    EXPECT_FALSE(checker->connectionAvaible);
    EXPECT_TRUE(checker->errorDialog->isShowing);
    EXPECT_TRUE(log_->Contains("SocketException caught: "));

    // Set back by hand, so that the last check of this test can tell whether the song or book
    // listing reports the loss again.
    checker->connectionAvaible = true;
    auto songTask = loader->GetMusicObjects("Music", nullptr);
    auto bookTask = loader->GetBookObjects("Books", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return songTask.isDone() && bookTask.isDone(); }));
    EXPECT_TRUE(songTask.failed());
    EXPECT_TRUE(bookTask.failed());
    // Still the one reload from the video listing. A failed song or book listing raises none, so
    // whoever waits for it has to look at the task.
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(checker->connectionAvaible);  // only video listings report it
}

TEST_F(AWSHandlerTest, HostileKeysNeverBecomePathsOutsideTheDataDirectory) {
    const std::string longName(4096, 'a');
    // These keys are percent-encoded and pass through the S3 listing parser, where each bad one
    // has to be skipped on its own without spoiling the rest of the answer.
    LoopbackHttpServer server(200, ListingXml({
                                       "%2Fetc%2Fpasswd.mp4",                          // absolute
                                       "Videos%2Fswedish%2F..%2F..%2F..%2Fescape.mp4",  // climbs out
                                       "Videos%2Fswedish%2F" + longName + ".mp4",      // 4 KiB
                                       "Videos%2Fswedish%2F%FF%FEbad.mp4",             // not UTF-8
                                       "Videos%2Fswedish%2Fback%5C..%5Cslash.mp4",     // backslashes
                                       "Videos%2Fswedish%2F.%2Fdot.mp4",               // "." part
                                       "Videos%2Fswedish%2Fgood.mp4",
                                   }));
    UseS3Store(server.address());
    auto* loader = MakeLoader();
    auto list = std::make_shared<std::vector<VideoItemData>>();
    auto task = loader->GetVideoObjects("Videos", list);
    ASSERT_TRUE(PumpUntil([&] { return task.isDone(); }));

    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].filePath, "Videos/swedish/good.mp4");
    EXPECT_TRUE(log_->Contains("Skipping unusable key: "));

    // The same keys handed over unparsed (a store that does not check them).
    std::vector<VideoItemData> direct;
    // Here the keys are already decoded and reach the record builder directly, so it must make the
    // same checks itself. A control character and a doubled slash are added to the cases. The
    // literal is split after \xfe because the b, a and d that follow would count as hex digits.
    loader->LoadAllVideoData(Objects({"/etc/passwd.mp4", "Videos/swedish/../../../escape.mp4",
                                      "Videos/swedish/" + longName + ".mp4", "Videos/swedish/\xff\xfe" "bad.mp4",
                                      "Videos/swedish/back\\..\\slash.mp4", "Videos/swedish/a\x01.mp4",
                                      "Videos/swedish//twice.mp4", "Videos/swedish/good.mp4"}),
                             &direct);
    ASSERT_EQ(direct.size(), 1u);
    // Refused keys keep their place in the count just as markers and pictures do: seven bad keys
    // take 0 to 6, so the good one has index 7.
    EXPECT_EQ(loader->videoData[0].index, 7);

    // What the cells do with a record: store the thumbnail's sidecar under its key.
    for (const auto* records : {list.get(), &direct}) {
        for (const auto& record : *records) {
            auto path = engine::SafePath::UnderDataDir(record.thumbPath);
            ASSERT_TRUE(path.ok()) << path.error();
            // The record is filled in member order: type, base address, path, thumbnail,
            // description. A reordered AWSData would swap the paths here without a compile error.
            AWSData item{AWS_ITEM_TYPE::VIDEO, loader->baseAWSPath, record.filePath, record.thumbPath, record.descPath};
            DataManager::GeneratePaths();
            (void)DataManager::SaveItemData(DataManager::ThumbnailSidecarBase(record.thumbPath), item);
        }
    }
    // The walk starts at the temp folder, one level above data and store, so a file written beside
    // the two shows up. Directories are passed over, since only files matter here.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.path)) {
        if (!entry.is_regular_file()) continue;
        const auto relative = std::filesystem::relative(entry.path(), tmp.path).string();
        EXPECT_TRUE(relative.starts_with("data/") || relative.starts_with("store/")) << relative;
    }
}

// --- Descriptions ---

TEST_F(AWSHandlerTest, DescriptionsAreFetchedSplitAndTrimmed) {
    // Covers the splitting rules: entries end at commas, white space around each is trimmed, and
    // the exclamation mark stays part of its entry. The final comma yields an empty last entry,
    // which callers must expect.
    WriteStoreFile("Videos/swedish/sol och vind_desc.txt", "title_swe:Sol,\n brand:tumsarna ,credits:A!B,");
    const auto downloaded = data / "Downloads" / "a_desc.txt";
    std::filesystem::create_directories(downloaded.parent_path());
    std::ofstream(downloaded) << "title_en:Sun,type:VIDEO";
    auto* loader = MakeLoader();

    // The line break at the end must be trimmed before the address is built, while the spaces
    // inside the file name belong to the key and have to survive.
    loader->StartGetDescription("Videos/swedish/sol och vind_desc.txt\n");
    ASSERT_TRUE(PumpUntil([&] { return descriptions.size() == 1; }));
    EXPECT_EQ(descriptions[0], (std::vector<std::string>{"title_swe:Sol", "brand:tumsarna", "credits:A!B", ""}));
    EXPECT_TRUE(log_->Contains("Getting Description: " + loader->baseAWSPath + "Videos/swedish/sol och vind_desc.txt"));

    loader->StartGetDescriptionLocal("  file://" + downloaded.string() + "\n");
    ASSERT_TRUE(PumpUntil([&] { return descriptions.size() == 2; }));
    EXPECT_EQ(descriptions[1], (std::vector<std::string>{"title_en:Sun", "type:VIDEO"}));
}

TEST_F(AWSHandlerTest, AMissingOrEmptyDescriptionRaisesNothingAndIsNoLostNetwork) {
    WriteStoreFile("Videos/swedish/empty_desc.txt", " \n");
    auto* checker = MakeChecker();
    auto* loader = MakeLoader();
    Step();
    // Three ways to get no description: no such file, a file with nothing but white space, and a
    // key that climbs out of the store.
    for (const char* key : {"Videos/swedish/missing_desc.txt", "Videos/swedish/empty_desc.txt", "../../etc/passwd"}) {
        loader->StartGetDescription(key);
        // No event will arrive, so the end of the routine, looked up by its name, is the only
        // thing to wait for.
        ASSERT_TRUE(PumpUntil([&] { return !loader->IsRunningCoroutine("GetDescription"); })) << key;
    }
    Step(2);
    EXPECT_TRUE(descriptions.empty());
    // A description that cannot be had is an ordinary case. Reporting it as lost connectivity
    // would put up the error dialog for an item that merely lacks a text.
    EXPECT_TRUE(checker->connectionAvaible);
    EXPECT_FALSE(checker->errorDialog->isShowing);
}

TEST_F(AWSHandlerTest, ADescriptionWithoutAnswerTimesOutAfterSixSecondsOfRealTime) {
    LoopbackHttpServer silent(200, "", /*hang=*/true);
    auto* checker = MakeChecker();
    auto* loader = MakeLoader();
    loader->baseAWSPath = silent.address() + "/";
    Step();
    const double engineStarted = engine::Time::realtimeD;
    const auto started = std::chrono::steady_clock::now();
    auto realSeconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    loader->StartGetDescription("Videos/swedish/a_desc.txt");
    ASSERT_TRUE(PumpUntil([&] { return silent.requestCount() == 1; }));

    // Frames are 1/60 s of engine clock however fast they run here: the engine clock races past
    // 6 s long before the real one, and must not end the wait.
    while (engine::Time::realtimeD - engineStarted < 7.0) Step();
    if (realSeconds() < 5.5) {
        EXPECT_TRUE(loader->IsRunningCoroutine("GetDescription"));
        EXPECT_TRUE(checker->connectionAvaible);
    }
    ASSERT_TRUE(PumpUntil([&] { return !loader->IsRunningCoroutine("GetDescription"); }, 20));
    EXPECT_GE(realSeconds(), 6.0);
    EXPECT_FALSE(checker->connectionAvaible);
    EXPECT_TRUE(descriptions.empty());
    EXPECT_TRUE(log_->Contains("timed out"));
}

// --- Upload and its policy (developer tool) ---

TEST_F(AWSHandlerTest, UploadsPutTheFileUnderFolderLanguageAndType) {
    const auto source = tmp.path / "new.mp4";
    std::ofstream(source, std::ios::binary) << "movie";
    auto* loader = MakeLoader();
    auto* textObject = engine::ui::CreateUIObject("ResultText");
    // The label collects a line for each stage of the upload, which the exact text below depends
    // on. Uploading does not require it: the moto test sets none.
    loader->ResultText = textObject->AddComponent<engine::ui::Text>();
    int uploaded = 0;
    EventHandler::onUploadedItem.Subscribe(nullptr, "count", [&] { ++uploaded; });

    auto task = loader->PostObjectAsync("new.mp4", source.string(), "Videos", "swedish");
    ASSERT_TRUE(PumpUntil([&] { return task.isDone(); }));
    EXPECT_TRUE(task.ok()) << (task.failed() ? task.error() : "");
    EXPECT_EQ(ReadAll(store / "Videos/swedish/new.mp4"), "movie");
    EXPECT_EQ(loader->ResultText->text(), "Retrieving the file\nCreating request object\nMaking HTTP post call");
    EXPECT_TRUE(log_->Contains("PUTOBJECT --:OK"));
    EXPECT_TRUE(log_->Contains("PUTOBJECT ASCYNC:"));

    // The type adds a folder between language and file name. The stored name comes from the first
    // argument and not from the source path, so new.mp4 is stored as new.book.
    auto typed = loader->PostObjectAsync("new.book", source.string(), "Books", "swedish", "android");
    ASSERT_TRUE(PumpUntil([&] { return typed.isDone(); }));
    EXPECT_TRUE(std::filesystem::exists(store / "Books/swedish/android/new.book"));
    EXPECT_EQ(uploaded, 2);

    // The source is missing, so the task has already failed when the call returns. No frame is
    // pumped, and the count stays at 2 because a failed upload raises no event.
    auto missing = loader->PostObjectAsync("gone.mp4", (tmp.path / "gone.mp4").string(), "Videos", "swedish");
    EXPECT_TRUE(missing.failed());
    EXPECT_EQ(uploaded, 2);
}

TEST_F(AWSHandlerTest, PostPolicyRefusalsAndDocument) {
    struct Case {
        const char* bucket;
        const char* key;
        const char* type;
        const char* refusal;
    };
    // Each row breaks a single rule and leaves the other arguments valid, so the message shows
    // which check refused it. The texts are compared exactly, including the space at the end of
    // the third.
    const Case refusals[] = {
        {"", "a.mp4", "video/mp4", "bucketName cannot be null or empty. It's required to build post policy"},
        {"b", "", "video/mp4", "uploadFileName cannot be null or empty. It's required to build post policy"},
        {"b", "/a.mp4", "video/mp4", "uploadFileName cannot start with / "},
        {"b", "a.mp4", "", "contentType cannot be null or empty. It's required to build post policy"},
    };
    for (const auto& c : refusals) {
        auto policy = AWSHandler::GetPostPolicy(c.bucket, c.key, c.type);
        ASSERT_FALSE(policy.ok()) << c.refusal;
        EXPECT_EQ(policy.error(), c.refusal);
    }

    // 29 February 2024 at 23:30:05, handed in so that the result is fixed. The policy lasts 24
    // hours, so the expiry crosses the leap day into 1 March at the same time of day.
    const auto now = std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + std::chrono::hours(23) +
                     std::chrono::minutes(30) + std::chrono::seconds(5);
    // The condition keeps the key up to its last slash. The file name with its quotes therefore
    // does not appear in the document, and any name under Videos/swedish/ meets the condition.
    auto policy = AWSHandler::GetPostPolicy("tums-content", "Videos/swedish/a \"b\".mp4", "video/mp4", now);
    ASSERT_TRUE(policy.ok());
    EXPECT_EQ(*policy,
              "{\"expiration\":\"2024-03-01T23:30:05Z\",\"conditions\":[{\"bucket\":\"tums-content\"},"
              "[\"starts-with\",\"$key\",\"Videos/swedish/\"],{\"acl\":\"private\"},"
              "[\"eq\",\"$Content-Type\",\"video/mp4\"]]}");
    // A key without a folder leaves an empty prefix, which every key starts with.
    auto flat = AWSHandler::GetPostPolicy("tums-content", "a.mp4", "video/mp4", now);
    ASSERT_TRUE(flat.ok());
    EXPECT_NE(flat->find("[\"starts-with\",\"$key\",\"\"]"), std::string::npos);
}

// --- One loader for the run ---

TEST_F(AWSHandlerTest, ANewerLoaderReplacesTheOlderAndListingsInFlightStillLand) {
    // The server takes the request but keeps its answer back until Release(), which leaves room to
    // swap the loaders while the listing is under way.
    LoopbackHttpServer held(200, ListingXml({"Videos%2Fswedish%2F", "Videos%2Fswedish%2Fa.mp4"}), false,
                            /*hold=*/true);
    UseS3Store(held.address());
    auto* older = MakeLoader("OlderLoader");
    Step();
    // A language and a song that the newer loader can only have from the older one, so the checks
    // below prove the handover.
    older->languageType = LanguageType::DANISH;
    older->songData.push_back({0, "Music/danish/x.wav", "Music/danish/x_thumb.jpg", {}});
    auto list = std::make_shared<std::vector<VideoItemData>>();
    auto task = older->GetVideoObjects("Videos", list);
    older->StopAllCoroutines();  // what a scene change does; the listing is no routine
    // The request has to be on its way before the second loader appears, or the listing would not
    // be in flight during the swap.
    ASSERT_TRUE(PumpUntil([&] { return held.requestCount() == 1; }));

    auto* newer = MakeLoader("NewerLoader");
    EXPECT_EQ(AWSHandler::instance(), newer);
    EXPECT_EQ(newer->languageType, LanguageType::DANISH);
    EXPECT_EQ(newer->songData.size(), 1u);
    // The reference turns false once its object is destroyed, which takes effect in the following
    // frames. The raw pointer must not be used from there on.
    engine::Ref<AWSHandler> olderRef(older);
    Step(2);
    EXPECT_FALSE(olderRef);
    EXPECT_EQ(newer->gameObject()->scene(), &engine::SceneManager::PersistentScene());

    held.Release();
    ASSERT_TRUE(PumpUntil([&] { return task.isDone(); }));
    ASSERT_EQ(list->size(), 1u);
    // The older loader started this listing and is gone by now, so the result must go to the
    // loader that is current when the answer arrives, not to the one that asked.
    ASSERT_EQ(newer->videoData.size(), 1u);
    EXPECT_EQ(newer->videoData[0].index, 1);
    EXPECT_EQ(reloads, 1);
}

// Every kind's listing shows the loading indicator until its answer is in.
TEST_F(AWSHandlerTest, TheLoadingIndicatorShowsWhileAnyListingRuns) {
    for (const char* kind : {"Videos", "Music", "Books"}) {
        LoopbackHttpServer held(200, ListingXml({}), false, /*hold=*/true);
        UseS3Store(held.address());
        auto* loader = MakeLoader(std::string("Loader") + kind);
        loader->preloadObjectVideo = [](engine::Transform* parent) {
            return engine::GameObject::Create("ListingIndicator", parent);
        };
        Step();
        engine::Task<> task;
        if (std::string(kind) == "Videos")
            task = loader->GetVideoObjects(kind, std::make_shared<std::vector<VideoItemData>>());
        else if (std::string(kind) == "Music")
            task = loader->GetMusicObjects(kind, std::make_shared<std::vector<MusicItemData>>());
        else
            task = loader->GetBookObjects(kind, std::make_shared<std::vector<BookItemData>>());
        ASSERT_TRUE(PumpUntil([&] { return held.requestCount() == 1; })) << kind;
        Step(3);
        EXPECT_NE(engine::GameObject::Find("ListingIndicator"), nullptr) << kind;
        held.Release();
        ASSERT_TRUE(PumpUntil([&] { return task.isDone(); })) << kind;
        Step();
        EXPECT_EQ(engine::GameObject::Find("ListingIndicator"), nullptr) << kind;
    }
}

// --- Settings ---

// The program's own defaults under every store: the demo store's address serves the local store
// only; a bucket without content.base_url is read from the bucket, never from the build tree.
TEST_F(AWSHandlerTest, TheEmbeddedDefaultAddressBelongsToTheLocalStoreOnly) {
    auto& config = engine::Config::Global();
    struct Case {
        std::vector<std::pair<const char*, const char*>> settings;
        const char* baseUrl;
        const char* logged;
    };
    const std::string demo = std::string("file://") + TUMS_DEMO_STORE_DIR + "/";
    const Case cases[] = {
        {{}, demo.c_str(), " (local store " TUMS_DEMO_STORE_DIR ")"},
        {{{"content.store", "s3"}, {"content.bucket", "tums"}, {"content.s3_endpoint", "http://127.0.0.1:9000"}},
         "http://127.0.0.1:9000/tums/", "Content address: http://127.0.0.1:9000/tums/ (S3 bucket tums)"},
        {{{"content.store", "s3"}, {"content.bucket", "tums"}, {"content.s3_region", "eu-north-1"}},
         "https://tums.s3.eu-north-1.amazonaws.com/", "Content address: https://tums.s3.eu-north-1.amazonaws.com/"},
        {{{"content.store", "s3"}, {"content.bucket", "tums"}, {"content.base_url", "https://user:pw@cdn.example.org/t/"}},
         "https://user:pw@cdn.example.org/t/", "Content address: https://cdn.example.org/t/ (S3 bucket tums)"},
    };
    for (const auto& c : cases) {
        config.Reset();
        ContentSettings::SetEmbeddedDefaults(config);
        for (const auto& [key, value] : c.settings) config.Set(key, value);
        const ContentSettings settings = ContentSettings::FromConfig();
        EXPECT_EQ(settings.baseUrl, c.baseUrl);
        EXPECT_NE(settings.Describe().find(c.logged), std::string::npos) << settings.Describe();
        EXPECT_EQ(settings.Describe().find("pw"), std::string::npos);
    }
}

TEST_F(AWSHandlerTest, TheContentSettingsChooseTheStoreAndTheBaseAddress) {
    auto& config = engine::Config::Global();
    config.Reset();
    ContentSettings none = ContentSettings::FromConfig();
    EXPECT_EQ(none.store.store, "local");
    EXPECT_EQ(none.store.localDir, TUMS_DEMO_STORE_DIR);
    EXPECT_EQ(none.baseUrl, std::string("file://") + TUMS_DEMO_STORE_DIR + "/");

    struct Case {
        std::vector<std::pair<const char*, const char*>> settings;
        const char* baseUrl;
    };
    // A base address given without a final slash gets one. For S3 the bucket becomes part of the
    // host name, except in two cases where it moves into the path: a name with a dot, which
    // Amazon's wildcard certificate would not match, and a custom endpoint. Without a region,
    // us-east-1 is used.
    const Case cases[] = {
        {{{"content.local_dir", "/srv/content"}}, "file:///srv/content/"},
        {{{"content.base_url", "https://cdn.example.org/tums"}}, "https://cdn.example.org/tums/"},
        {{{"content.store", "s3"}, {"content.bucket", "tums"}, {"content.s3_region", "eu-north-1"}},
         "https://tums.s3.eu-north-1.amazonaws.com/"},
        {{{"content.store", "s3"}, {"content.bucket", "tums.content"}}, "https://s3.us-east-1.amazonaws.com/tums.content/"},
        {{{"content.store", "s3"}, {"content.bucket", "tums"}, {"content.s3_endpoint", "http://127.0.0.1:9000"}},
         "http://127.0.0.1:9000/tums/"},
    };
    for (const auto& c : cases) {
        // Each case starts from the defaults, so a bucket or endpoint from the row before cannot
        // leak into the next address.
        config.Reset();
        for (const auto& [key, value] : c.settings) config.Set(key, value);
        EXPECT_EQ(ContentSettings::FromConfig().baseUrl, c.baseUrl);
    }

    // An S3 store without any credentials cannot be made: the listing says so and builds nothing.
    config.Reset();
    config.Set("content.store", "s3");
    config.Set("content.bucket", "tums");
    auto* loader = MakeLoader();
    EXPECT_EQ(loader->store(), nullptr);
    auto task = loader->GetVideoObjects("Videos", nullptr);
    // With no store there is nothing to wait for, so the task is done on return without a frame
    // being pumped. The reload is raised all the same, and browsers waiting for it do not hang.
    EXPECT_TRUE(task.isDone());
    EXPECT_TRUE(log_->Contains("AWSHandler: no object store: "));
    EXPECT_TRUE(log_->Contains("Exception caught: "));
    EXPECT_EQ(reloads, 1);
}

// --- Real peers ---

TEST_F(AWSHandlerTest, AListingThroughS3AgainstMoto) {
    auto& moto = tumstest::SharedMoto();
    if (!moto.running()) GTEST_SKIP() << moto.error();
    // The process id keeps test runs apart that would otherwise create and fill the same bucket.
    const std::string bucket = "tums-loader-" + std::to_string(::getpid());
    // The bucket has to exist before the first upload, so it is created here with a plain PUT to
    // its address.
    auto created = tumstest::Fetch(engine::WebRequest::Put(moto.endpoint() + "/" + bucket, {}));
    ASSERT_EQ(created->responseCode(), 200) << created->text();
    UseS3Store(moto.endpoint(), bucket);
    auto* loader = MakeLoader();

    const auto source = tmp.path / "clip.mp4";
    std::ofstream(source, std::ios::binary) << "clip";
    // The names carry spaces, a non-ASCII letter, a plus sign and a tilde, characters that go
    // wrong when the request and its signature encode them differently.
    for (const char* name : {"sommar sol.mp4", "sommar sol_thumb.jpg", "sommar sol_desc.txt", "ö+~.mp4"}) {
        auto put = loader->PostObjectAsync(name, source.string(), "Videos", "swedish");
        ASSERT_TRUE(PumpUntil([&] { return put.isDone(); }));
        ASSERT_TRUE(put.ok()) << put.error();
    }
    auto list = std::make_shared<std::vector<VideoItemData>>();
    auto task = loader->GetVideoObjects("Videos", list);
    ASSERT_TRUE(PumpUntil([&] { return task.isDone(); }));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].filePath, "Videos/swedish/sommar sol.mp4");
    EXPECT_EQ((*list)[0].thumbPath, "Videos/swedish/sommar sol_thumb.jpg");
    EXPECT_EQ((*list)[1].filePath, "Videos/swedish/ö+~.mp4");
    // Uploading creates no folder marker, so positions start with "sommar sol.mp4" at 0, followed
    // by its _desc and _thumb files. The ö is a byte above ASCII and sorts last, at 3.
    EXPECT_EQ(loader->videoData[1].index, 3);
    EXPECT_EQ(reloads, 1);
}

TEST_F(AWSHandlerTest, TheEmbeddedDefaultListsTheDemoStoreWithoutANetwork) {
    const std::filesystem::path demo = TUMS_BINARY_DIR "/demo-store";
    if (!std::filesystem::is_directory(demo / "Videos")) GTEST_SKIP() << "no demo store at " << demo;
    engine::Config::Global().Reset();  // nothing configured at all
    // Reading files from disk must not depend on the network check, so the whole listing runs with
    // the app believing it is offline.
    engine::Reachability::SetForcedOffline(true);
    auto* loader = MakeLoader();
    EXPECT_EQ(loader->baseAWSPath, "file://" + demo.string() + "/");
    auto list = std::make_shared<std::vector<VideoItemData>>();
    auto task = loader->GetVideoObjects("Videos", list);
    ASSERT_TRUE(PumpUntil([&] { return task.isDone(); }));
    EXPECT_GE(list->size(), 12u);
    // This one has to stop the test: the size check above lets it run on, and front() on an empty
    // vector is undefined.
    ASSERT_FALSE(list->empty());
    loader->StartGetDescription(list->front().descPath);
    ASSERT_TRUE(PumpUntil([&] { return descriptions.size() == 1; }));
    EXPECT_TRUE(DescriptionFile::Find(descriptions[0], "type:").has_value());
}
