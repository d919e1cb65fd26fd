// The embedded default's store: a real folder on disk listed as S3 would list it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/cloud/ListObjectsParser.h"
#include "engine/cloud/LocalDirectoryStore.h"
#include "engine/storage/FileSystem.h"
#include "tests/engine/cloud/ObjectStoreTestPeers.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LocalDirectorySettings;
using engine::LocalDirectoryStore;

// Creates the missing parent folders and replaces any old content. The stream is a temporary that
// closes at the end of its statement, so the file is complete when this returns.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Keys(const engine::ListObjectsResult& result) {
    std::vector<std::string> keys;
    for (const auto& o : result.objects) keys.emplace_back(o.key());
    return keys;
}

// Builds a small tree in a temporary folder for each test. The store's root is a subfolder of it,
// which leaves room beside the root for files that must never show up in a listing.
class LocalDirectoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.path / "store";
        for (const char* key :
             {"Videos/swedish/a.mp4", "Videos/swedish/a_thumb.jpg", "Videos/swedish/a_desc.txt", "Videos/swedish/B.mp4",
              "Videos/swedish/a b.mp4", "Videos/swedish/a-b.mp4", "Videos/swedish/a/x.mp4",
              "Videos/swedish/\xC3\xB6.mp4", "Videos/swedishX/z.mp4", "Videos/english/e.mp4", "Music/swedish/s.wav"}) {
            // Each file holds its own key as text, so its expected size is the length of the key.
            Write(root / key, key);
        }
    }
    LocalDirectoryStore Store(size_t maxKeys = 1000) {
        LocalDirectorySettings settings;
        settings.root = root;
        settings.maxKeys = maxKeys;
        return LocalDirectoryStore(settings);
    }
    // The operation must be finished on return, so nothing is pumped here. ok() only means that
    // the store gave an answer: a 404 passes too, and callers check response for it.
    engine::ListObjectsResult List(LocalDirectoryStore& store, const std::string& prefix) {
        auto op = store.ListObjects(prefix);
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->ok()) << op->error().message;
        return op->ok() ? op->value() : engine::ListObjectsResult{};
    }

    tumstest::TempDir tmp;
    fs::path root;
};

TEST_F(LocalDirectoryStoreTest, ListsUnderAPrefixInByteOrderWithFolderMarkers) {
    auto store = Store();
    const auto result = List(store, "Videos/swedish");
    EXPECT_EQ(result.response.httpStatus, 200);
    EXPECT_EQ(result.response.statusName, "OK");
    // Whole keys are compared byte by byte: space, hyphen, dot, slash and underscore sort in that
    // order, capitals come before small letters and the non-ASCII key after them. So "a.mp4"
    // precedes "a/", which sorting folder by folder on bare names would not give. The prefix is
    // plain text rather than a folder, so swedishX matches as well.
    const std::vector<std::string> expected = {
        "Videos/swedish/",
        "Videos/swedish/B.mp4",
        "Videos/swedish/a b.mp4",
        "Videos/swedish/a-b.mp4",
        "Videos/swedish/a.mp4",
        "Videos/swedish/a/",
        "Videos/swedish/a/x.mp4",
        "Videos/swedish/a_desc.txt",
        "Videos/swedish/a_thumb.jpg",
        "Videos/swedish/\xC3\xB6.mp4",
        "Videos/swedishX/",
        "Videos/swedishX/z.mp4",
    };
    EXPECT_EQ(Keys(result), expected);
    EXPECT_FALSE(result.truncated);

    // A prefix that is a folder lists that folder's marker first; the empty prefix lists all.
    EXPECT_EQ(Keys(List(store, "Music/")),
              (std::vector<std::string>{"Music/", "Music/swedish/", "Music/swedish/s.wav"}));
    // Eleven files and seven folder markers: Videos/, its swedish/, swedish/a/, swedishX/ and
    // english/, then Music/ and Music/swedish/. The root itself gets no marker.
    EXPECT_EQ(List(store, "").objects.size(), 18u);
    EXPECT_TRUE(List(store, "Books/").objects.empty());
    EXPECT_TRUE(List(store, "Videos/swedish/zz").objects.empty());
}

TEST_F(LocalDirectoryStoreTest, LastModifiedAndSizeComeFromTheFile) {
    const fs::path file = root / "Videos/swedish/a.mp4";
    // The first element is the access time and the second the modification time, each in seconds
    // and nanoseconds. 250000000 ns are the .250 expected below, so the store has to keep
    // fractions of a second.
    const timespec times[2] = {{1622548800, 250000000}, {1622548800, 250000000}};  // 2021-06-01T12:00:00.250Z
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    auto store = Store();
    // The full key used as a prefix matches just this one file.
    const auto result = List(store, "Videos/swedish/a.mp4");
    ASSERT_EQ(result.objects.size(), 1u);
    EXPECT_EQ(result.objects[0].lastModified,
              engine::ListObjectsParser::ParseTimestamp("2021-06-01T12:00:00.250Z").value());
    // The content is the key written by SetUp, 20 bytes long.
    EXPECT_EQ(result.objects[0].size, std::string("Videos/swedish/a.mp4").size());
}

TEST_F(LocalDirectoryStoreTest, SkipsTemporaryFilesAndLinkedFoldersButListsLinkedFiles) {
    // The name comes from FileSystem itself, as for a write that has not been renamed into place
    // yet.
    Write(engine::FileSystem::TempPathBeside(root / "Videos/swedish/c.mp4"), "half written");
    Write(tmp.path / "outside/secret.mp4", "not in the store");
    // This link leads out of the root, so following it would list a file that is not in the store.
    // The file link below points to a file inside.
    fs::create_directory_symlink(tmp.path / "outside", root / "Videos/swedish/linked");
    fs::create_symlink(root / "Videos/swedish/a.mp4", root / "Videos/swedish/alias.mp4");
    auto store = Store();
    const auto keys = Keys(List(store, "Videos/swedish/"));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Videos/swedish/alias.mp4"), 1);
    for (const auto& key : keys) {
        // The search covers the whole key, so it catches both a marker for the link and any file
        // beneath it.
        EXPECT_EQ(key.find("linked"), std::string::npos) << key;
        EXPECT_EQ(key.find(".tmp-"), std::string::npos) << key;
    }
    // A prefix that tries to climb out of the root finds nothing.
    EXPECT_TRUE(List(store, "../outside/").objects.empty());
    EXPECT_TRUE(List(store, "/etc/").objects.empty());
}

TEST_F(LocalDirectoryStoreTest, LongListingsAreCutAndReportedAsTruncated) {
    // The recorder has to be in place before the listing, since the truncation is also reported in
    // the log.
    tumstest::LogRecorder log;
    auto store = Store(3);
    const auto result = List(store, "Videos/swedish/");
    EXPECT_TRUE(result.truncated);
    // The three smallest keys remain, and the folder marker counts as one of them. A folder is
    // read from disk in no fixed order, so the keys have to be sorted before the cut.
    EXPECT_EQ(Keys(result),
              (std::vector<std::string>{"Videos/swedish/", "Videos/swedish/B.mp4", "Videos/swedish/a b.mp4"}));
    EXPECT_TRUE(log.Contains("was truncated after 3 keys; it is not continued"));
}

TEST_F(LocalDirectoryStoreTest, AMissingRootAnswersNoSuchBucket) {
    LocalDirectorySettings settings;
    settings.root = tmp.path / "nowhere";
    LocalDirectoryStore store(settings);
    // A missing root is not a failed operation: List still expects ok(), and the 404 is in the
    // response, as a real service would send it.
    const auto result = List(store, "Videos/");
    EXPECT_EQ(result.response.httpStatus, 404);
    EXPECT_EQ(result.response.statusName, "NotFound");
    EXPECT_EQ(result.response.errorCode, "NoSuchBucket");
    EXPECT_TRUE(result.objects.empty());
}

TEST_F(LocalDirectoryStoreTest, PutWritesThroughSafePathAndAtomicRename) {
    auto store = Store();
    engine::PutObjectRequest put;
    put.key = "Books/swedish/pc/new book.book";
    put.body = {'b', 'o', 'o', 'k'};
    auto op = store.PutObject(put);
    ASSERT_TRUE(op->ok()) << op->error().message;
    EXPECT_EQ(op->value().response.httpStatus, 200);
    EXPECT_EQ(engine::FileSystem::ReadAll(root / put.key, 100).value(), "book");

    // From a file, over the old content; no temporary file is left beside it.
    Write(tmp.path / "upload.bin", "second");
    // With the body emptied, the new content can only come from the file. The key stays the same,
    // so this put overwrites the first one.
    put.body.clear();
    put.file = tmp.path / "upload.bin";
    ASSERT_TRUE(store.PutObject(put)->ok());
    EXPECT_EQ(engine::FileSystem::ReadAll(root / put.key, 100).value(), "second");
    // Counts the entries of the folder: one means that only the target is there.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "Books/swedish/pc"), fs::directory_iterator()), 1);

    // A folder marker makes a folder the listing then shows.
    engine::PutObjectRequest marker;
    marker.key = "Playlists/";
    ASSERT_TRUE(store.PutObject(marker)->ok());
    // The prefix has no slash, yet it matches the marker "Playlists/" because prefixes are
    // compared as text.
    EXPECT_EQ(Keys(List(store, "Playlists")), (std::vector<std::string>{"Playlists/"}));

    // The callback of a finished operation runs at once.
    bool called = false;
    // op is the first put, long finished, so the callback has to run inside OnComplete. Nothing is
    // pumped before the check.
    op->OnComplete([&](const engine::PutObjectOperation& done) { called = done.ok(); });
    EXPECT_TRUE(called);
}

TEST_F(LocalDirectoryStoreTest, HostileKeysAreRefusedAndWriteNothingOutside) {
    auto store = Store();
    // The keys cover climbing out, an absolute path, empty and dot segments, an empty key,
    // backslashes, excess length and a NUL. The last one states its length of 8, because otherwise
    // the string would end at the NUL and become the harmless key "nul".
    const std::vector<std::string> keys = {"../escape.txt",
                                           "/tmp/abs.txt",
                                           "a//b.txt",
                                           "a/./b.txt",
                                           "",
                                           "a\\..\\b.txt",
                                           std::string(1100, 'k'),
                                           std::string("nul\0.txt", 8)};
    for (const auto& key : keys) {
        engine::PutObjectRequest put;
        put.key = key;
        put.body = {'x'};
        auto op = store.PutObject(put);
        // A refused key still completes the operation normally, and the refusal is the status 400
        // in the response.
        ASSERT_TRUE(op->ok()) << op->error().message;
        EXPECT_EQ(op->value().response.httpStatus, 400) << key;
        EXPECT_EQ(op->value().response.errorCode, "InvalidArgument") << key;
    }
    // The root is tmp.path / "store", so this is where "../escape.txt" would have landed.
    EXPECT_FALSE(fs::exists(tmp.path / "escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/abs.txt"));
}

}  // namespace
