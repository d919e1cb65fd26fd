// The video cache over a real loopback server and real files: caching straight to disk with
// progress, the downloaded copy winning, failures that must leave nothing behind (junk answers
// with status 200 and short copies included), a size query that never answers, and making room
// by the counting rule with an injected free-space reading.
#include "app/catalog/VideoCacheHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/core/Object.h"
#include "tests/app/catalog/DownloadFixture.h"

using namespace app;
using namespace downloadtest;

namespace {

class VideoCacheHandlerTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        EventHandler::onVideoDownloaded.Subscribe(nullptr, "keep", [this](const std::string& p) { cached.push_back(p); });
        EventHandler::onStreamVideo.Subscribe(nullptr, "keep", [this](const std::string& p) { streamed.push_back(p); });
    }

    VideoCacheHandler* MakeCache() {
        auto* cache = engine::GameObject::Create("VideoCacheHandler")->AddComponent<VideoCacheHandler>();
        Step();
        return cache;
    }
    // Free space readings handed out in turn (the last one repeats).
    void FreeSpace(VideoCacheHandler* cache, std::vector<uint64_t> readings) {
        cache->freeSpaceMiB = [this, readings](const fs::path&) -> engine::Result<uint64_t> {
            const size_t i = std::min(freeReadings++, readings.size() - 1);
            return readings[i];
        };
    }
    fs::path CacheFile(const std::string& name) const { return data / "Caches" / "Video" / name; }
    // A cached video of `mib` MiB (sparse), created after the ones made before it.
    void Cached(const std::string& name, uint64_t mib, int age) {
        const fs::path file = CacheFile(name);
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).put('v');
        fs::resize_file(file, mib * kMiB);
        // Birth time where the file system keeps it, else the modification time: both in order.
        // Birth times come from the kernel's coarse clock (one tick, up to 10 ms), so the next
        // file waits for a later tick.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(100 - age));
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    bool Finished() const { return log_->Contains("Video has been downloaded") || log_->Contains("DownloadError: ") ||
                                   log_->Contains("CANNOT CACHE NO SPACE") || log_->Contains("Video not cached"); }
    // A real clip, padded with zeros to `size` bytes (a player ignores what follows its boxes).
    static std::string PaddedClip(uint64_t size) {
        std::string body = Clip("av.mp4");
        body.resize(std::max<uint64_t>(size, body.size()), '\0');
        return body;
    }

    size_t freeReadings = 0;
    std::vector<std::string> cached;
    std::vector<std::string> streamed;
};

TEST_F(VideoCacheHandlerTest, CachesStraightToItsFileWithProgressAndOnce) {
    const std::string video = Clip("big.mp4");
    ServeGatedBody("Videos/swedish/summer.mp4", video);
    auto* cache = MakeCache();
    const std::string url = StoreUrl("Videos/swedish/summer.mp4");
    ASSERT_FALSE(cache->ExistInCache(url));

    cache->CacheVideo(url);
    cache->CacheVideo(url);  // the player asked again while the first still runs
    ASSERT_TRUE(PumpUntil([&] { return cache->currentProgress >= 0.49f; }));
    Step(3);
    EXPECT_TRUE(cache->isCaching);
    EXPECT_FALSE(fs::exists(CacheFile("summer.mp4")));  // only the temporary file so far
    EXPECT_FALSE(cache->ExistInCache(url));

    Open("Videos/swedish/summer.mp4");
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_TRUE(log_->Contains("CACHE VIDEO: " + url));
    EXPECT_TRUE(log_->Contains("Downloading and caching: " + CacheFile("summer.mp4").string()));
    EXPECT_EQ(log_->Count("Already caching: "), 1);
    EXPECT_EQ(cached, std::vector<std::string>{CacheFile("summer.mp4").string()});
    EXPECT_FALSE(cache->isCaching);
    EXPECT_EQ(ReadFile(CacheFile("summer.mp4")), video);
    EXPECT_EQ(FilesUnder(data / "Caches"), std::vector<std::string>{"Video/summer.mp4"});
    EXPECT_EQ(Requests(), (std::vector<std::string>{"HEAD Videos/swedish/summer.mp4", "GET Videos/swedish/summer.mp4"}));
    EXPECT_TRUE(cache->ExistInCache(url));
    EXPECT_EQ(cache->GetCachePath(url), cache->cachePath + "summer.mp4");
}

TEST_F(VideoCacheHandlerTest, ADownloadedCopyIsPreferredOverTheCache) {
    auto* cache = MakeCache();
    fs::create_directories(data / "Downloaded" / "Video");
    std::ofstream(data / "Downloaded" / "Video" / "both.mp4") << "downloaded";
    std::ofstream(CacheFile("both.mp4")) << "cached";
    std::ofstream(data / "Downloaded" / "Video" / "only.mp4") << "downloaded";

    const std::string downloaded = (data / "Downloaded" / "Video").string() + "/";
    EXPECT_EQ(cache->GetCachePath(StoreUrl("Videos/swedish/both.mp4")), downloaded + "both.mp4");
    EXPECT_TRUE(cache->ExistInCache(StoreUrl("Videos/swedish/only.mp4")));
    EXPECT_EQ(cache->GetCachePath(StoreUrl("Videos/swedish/only.mp4")), downloaded + "only.mp4");
    // Only the last part of the path counts: another host and a signed query string still lead to
    // the same local file.
    EXPECT_EQ(cache->GetCachePath("https://cdn.example/Videos/swedish/only.mp4?X-Amz-Signature=abc"),
              downloaded + "only.mp4");
    EXPECT_FALSE(cache->ExistInCache(StoreUrl("Videos/swedish/none.mp4")));
    // For a video that is in neither folder, the path where it would be cached comes back. A
    // non-empty path is therefore no proof that the file exists.
    EXPECT_EQ(cache->GetCachePath(StoreUrl("Videos/swedish/none.mp4")), cache->cachePath + "none.mp4");
    // Names that are no plain file name in the cache are never looked up there.
    for (const char* address : {"http://host/Videos/..", "http://host/Videos/", "http://host/a%2Fb.mp4"}) {
        // The three addresses give "..", an empty name, and "a/b.mp4" once %2F is decoded. Any of
        // these could point outside the cache folder or at the folder itself, so the path comes
        // back empty.
        EXPECT_FALSE(cache->ExistInCache(address)) << address;
        EXPECT_EQ(cache->GetCachePath(address), "") << address;
    }
}

TEST_F(VideoCacheHandlerTest, AnHttpErrorOrADroppedConnectionCachesNothing) {
    ServeMissing("Videos/swedish/missing.mp4");
    ServeDropping("Videos/swedish/dropped.mp4", 4 * kMiB);
    auto* cache = MakeCache();
    for (const char* name : {"missing.mp4", "dropped.mp4"}) {
        SCOPED_TRACE(name);
        // Without this, the error line of the first video would make Finished true before the
        // second had run.
        log_->lines.clear();
        cache->CacheVideo(StoreUrl(std::string("Videos/swedish/") + name));
        ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
        EXPECT_TRUE(log_->Contains("DownloadError: "));
        EXPECT_FALSE(cache->ExistInCache(StoreUrl(std::string("Videos/swedish/") + name)));
        EXPECT_FALSE(cache->isCaching);
    }
    EXPECT_TRUE(cached.empty());
    // The dropped transfer may have written part of its data, so the folder must hold no partial
    // file either.
    EXPECT_TRUE(FilesUnder(data / "Caches").empty());
}

// A copy is whole only when it is what was asked for: the announced length and a media that
// opens with a picture. Anything else is removed and never named cached.
TEST_F(VideoCacheHandlerTest, AJunkAnswerOrAShortCopyIsNeverNamedCached) {
    const std::string login = "<html><body>Log in to the guest network</body></html>";
    struct Case {
        const char* name;
        std::string body;
        int64_t announced;  // what the size query says (-1: the body's length)
    };
    const Case cases[] = {
        {"login.mp4", login, -1},                                // a hotel network's login page
        {"words.mp4", Clip("text.mp4"), -1},                     // words in a file named like a video
        {"cut.mp4", Clip("corrupt.mp4"), -1},                    // cut off before its index
        {"short.mp4", Clip("av.mp4"), static_cast<int64_t>(2 * Clip("av.mp4").size())},  // not all of it
    };
    for (const Case& c : cases) ServeBody(std::string("Videos/swedish/") + c.name, c.body, c.announced);
    auto* cache = MakeCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_->lines.clear();
        const std::string url = StoreUrl(std::string("Videos/swedish/") + c.name);
        cache->CacheVideo(url);
        ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
        EXPECT_TRUE(log_->Contains("Video not cached, the copy is not a whole video: " + url));
        EXPECT_FALSE(log_->Contains("Video has been downloaded and cached"));
        EXPECT_FALSE(cache->ExistInCache(url));
        EXPECT_FALSE(cache->isCaching);
    }
    EXPECT_TRUE(cached.empty());
    EXPECT_TRUE(FilesUnder(data / "Caches").empty());
}

// The size query of a host that never answers it times out; the video is still cached, and a
// caching routine that is stopped drops its "already caching" mark too.
TEST_F(VideoCacheHandlerTest, ASizeQueryThatNeverAnswersDoesNotStopCaching) {
    const std::string video = Clip("av.mp4");
    Route("Videos/swedish/quiet.mp4", [this, video](const HttpRequest& r, HttpConnection& c) {
        if (r.method == "HEAD") {
            server.GetGate("never").Wait(server.stopping());  // no answer for as long as the server runs
            return;
        }
        c.Respond(200, video, "video/mp4");
    });
    ServeGatedBody("Videos/swedish/held.mp4", Clip("big.mp4"));
    auto* cache = MakeCache();
    cache->sizeQueryTimeout = 0.5f;
    const std::string quiet = StoreUrl("Videos/swedish/quiet.mp4");
    cache->CacheVideo(quiet);
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }, 20));
    EXPECT_TRUE(log_->Contains("Error While Getting Length: "));
    EXPECT_TRUE(cache->ExistInCache(quiet));

    const std::string held = StoreUrl("Videos/swedish/held.mp4");
    cache->CacheVideo(held);
    ASSERT_TRUE(PumpUntil([&] { return cache->currentProgress > 0.3f; }));
    cache->StopAllCoroutines();  // as when its object goes with a scene
    log_->lines.clear();
    Open("Videos/swedish/held.mp4");
    cache->CacheVideo(held);
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_FALSE(log_->Contains("Already caching: "));
    EXPECT_TRUE(cache->ExistInCache(held));
    std::vector<std::string> files = FilesUnder(data / "Caches");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Video/held.mp4", "Video/quiet.mp4"}));
}

TEST_F(VideoCacheHandlerTest, MakesRoomOldestFirstByTheCountingRuleThenReadsTheSpaceAgain) {
    // 50 MiB free and a 45 MiB video: 55 MiB needed. Any two of the three files stay within
    // 55 MiB (25 + 30 = 55 counts), all three do not: two are deleted, the two oldest.
    ServeBody("Videos/swedish/big.mp4", PaddedClip(45 * kMiB));
    auto* cache = MakeCache();
    Cached("oldest.mp4", 1, 0);
    Cached("middle.mp4", 25, 1);
    Cached("newest.mp4", 30, 2);
    FreeSpace(cache, {50, 76});

    cache->CacheVideo(StoreUrl("Videos/swedish/big.mp4"));
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_EQ(freeReadings, 2u);
    EXPECT_EQ(log_->Count("------Clearing-----: "), 2);
    EXPECT_TRUE(log_->Contains("DELETED: " + CacheFile("oldest.mp4").string()));
    EXPECT_TRUE(log_->Contains("DELETED: " + CacheFile("middle.mp4").string()));
    EXPECT_TRUE(fs::exists(CacheFile("newest.mp4")));
    EXPECT_TRUE(log_->Contains("Video has been downloaded and cached: "));
    EXPECT_TRUE(streamed.empty());
}

TEST_F(VideoCacheHandlerTest, TheRoomNeededIsTheSizeInWholeMiBPlusTen) {
    struct Case {
        const char* name;
        bool headFails;
        uint64_t free;
        bool caches;
    };
    const Case cases[] = {
        {"a.mp4", false, 54, true},   // 45 MiB less a byte: 44 + 10
        {"b.mp4", false, 53, false},
        {"c.mp4", true, 10, true},    // no size: 0 + 10
        {"d.mp4", true, 9, false},
    };
    for (const Case& c : cases) {
        const std::string key = std::string("Videos/swedish/") + c.name;
        if (c.headFails) {
            Route(key, [](const HttpRequest& r, HttpConnection& conn) {
                conn.Respond(r.method == "HEAD" ? 500 : 200, Clip("av.mp4"), "video/mp4");
            });
        } else {
            ServeBody(key, PaddedClip(45 * kMiB - 1));
        }
    }
    auto* cache = MakeCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_->lines.clear();
        streamed.clear();
        freeReadings = 0;
        FreeSpace(cache, {c.free});
        const std::string url = StoreUrl(std::string("Videos/swedish/") + c.name);
        cache->CacheVideo(url);
        ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
        EXPECT_EQ(log_->Contains("Error While Getting Length: "), c.headFails);
        EXPECT_EQ(cache->ExistInCache(url), c.caches);
        if (!c.caches) {
            EXPECT_TRUE(log_->Contains("CANNOT CACHE NO SPACE: Streaming from " + url));
            EXPECT_EQ(streamed, std::vector<std::string>{url});
            EXPECT_EQ(freeReadings, 2u);
        }
    }
}

TEST_F(VideoCacheHandlerTest, AFullDeviceClearsTheCacheAndStreams) {
    Serve("Videos/swedish/big.mp4", 1024, 20 * kMiB);
    auto* cache = MakeCache();
    Cached("one.mp4", 5, 0);
    Cached("two.mp4", 5, 1);
    // The single reading repeats, so the device still reports 0 after both files are deleted. The
    // video needs 20 + 10 = 30 MiB and is streamed instead.
    FreeSpace(cache, {0});

    const std::string url = StoreUrl("Videos/swedish/big.mp4");
    cache->CacheVideo(url);
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_EQ(log_->Count("DELETED: "), 2);
    EXPECT_TRUE(FilesUnder(data / "Caches").empty());
    EXPECT_EQ(streamed, std::vector<std::string>{url});
    EXPECT_EQ(Requests(), std::vector<std::string>{"HEAD Videos/swedish/big.mp4"});  // never fetched
}

TEST_F(VideoCacheHandlerTest, StartsOnceRemovesLeftoversAndClearsOnlyVideos) {
    // These files must be there before the cache is created, because the leftover .part file is
    // removed when it starts.
    Cached("kept.mp4", 1, 0);
    std::ofstream(CacheFile("killed.mp4.part")) << "half";
    fs::create_directories(CacheFile("sub"));
    std::ofstream(CacheFile("sub/inner.mp4")) << "v";
    std::ofstream(CacheFile("notes.txt")) << "t";

    auto* cache = MakeCache();
    EXPECT_EQ(VideoCacheHandler::instance(), cache);
    EXPECT_EQ(cache->cachePath, (data / "Caches" / "Video").string() + "/");
    EXPECT_FALSE(fs::exists(CacheFile("killed.mp4.part")));
    EXPECT_TRUE(fs::exists(CacheFile("kept.mp4")));

    auto* second = engine::GameObject::Create("SecondCache");
    second->AddComponent<VideoCacheHandler>();
    // The raw pointer dangles once the duplicate is destroyed. The Ref turns false instead, so it
    // can still be tested after the frame.
    engine::Ref<engine::GameObject> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(VideoCacheHandler::instance(), cache);

    cache->ClearCache();
    EXPECT_TRUE(log_->Contains("Delete video cache"));
    // Clearing reaches into subfolders, as inner.mp4 is gone too, but it leaves files that are not
    // videos.
    EXPECT_EQ(FilesUnder(data / "Caches"), std::vector<std::string>{"Video/notes.txt"});
}

}  // namespace
