// Where videos come from: broken files and addresses (an error notice and a log line, and the
// player still works afterwards), a real HTTP server on loopback, and a file that another
// request is still writing while it plays.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/video/VideoPlayer.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/video/VideoTestSupport.h"

namespace engine::test {
namespace {

using tums::test::HttpConnection;
using tums::test::HttpRequest;
using tums::test::LoopbackHttpServer;

// Serves bytes with byte ranges, as a content server does (the player seeks with them).
void ServeFile(LoopbackHttpServer& server, const std::string& route, std::vector<uint8_t> bytes) {
    // The handler outlives this call, so it shares ownership of the bytes. Copies of the lambda
    // then point at one buffer instead of duplicating the clip.
    auto data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    server.Route(route, [data](const HttpRequest& request, HttpConnection& c) {
        const size_t size = data->size();
        size_t from = 0, to = size;
        const std::string range = request.Header("range");
        // The range in a header is inclusive, while `to` is one past the end. "bytes=100-199"
        // gives from = 100 and to = 200, so 100 bytes go out under Content-Range 100-199.
        // "bytes=100-" has nothing after the dash and leaves `to` at the file size.
        if (range.rfind("bytes=", 0) == 0) {
            from = std::stoull(range.substr(6));
            const size_t dash = range.find('-');
            if (dash != std::string::npos && dash + 1 < range.size()) to = std::min<size_t>(size, std::stoull(range.substr(dash + 1)) + 1);
            // This has to come before the 206 head: a start at or past the end leaves no byte to
            // send, and the unsigned to - from could wrap around.
            if (from >= size) {
                c.SendHead(416, 0);
                return;
            }
            c.SendHead(206, static_cast<long long>(to - from),
                       {{"Content-Type", "video/mp4"},
                        {"Accept-Ranges", "bytes"},
                        {"Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(to - 1) + "/" + std::to_string(size)}});
        } else {
            c.SendHead(200, static_cast<long long>(size), {{"Content-Type", "video/mp4"}, {"Accept-Ranges", "bytes"}});
        }
        if (!c.head()) c.SendAll(data->data() + from, to - from);
    });
}

TEST_F(VideoTest, BadMediaRaisesAnErrorAndThePlayerGoesOn) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.ok());
    // `message` is only a part of the expected notice, looked up with find(), so the player may
    // word the rest freely.
    struct Case {
        const char* name;
        std::string source;
        bool isUrl;
        std::string message;
    } cases[] = {
        {"a damaged MP4", "corrupt.mp4", false, "not a playable video"},
        {"an MP4 whose media data is noise", "damaged.mp4", false, "not a playable video"},
        {"a text file named .mp4", "text.mp4", false, "not a playable video"},
        {"a missing file", "missing.mp4", false, "file not found"},
        {"a missing file:// address", "file:///no/such/folder/clip.mp4", true, "file not found"},
        {"an address of another kind", "ftp://example.com/clip.mp4", true, "unsupported address"},
        {"no source", "", false, "no source set"},
        {"HTTP 404", server.Url("/videos/missing.mp4?X-Signature=secret"), true, "not found (HTTP 404)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tumstest::LogRecorder log;
        VideoPlayer* player = MakePlayer(c.source, c.isUrl);
        std::vector<std::string> errors;
        int prepared = 0;
        player->errorReceived.Add([&](VideoPlayer&, const std::string& message) { errors.push_back(message); });
        player->prepareCompleted.Add([&](VideoPlayer&) { ++prepared; });
        player->Play();
        ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
        // Ten more frames give a second notice the chance to arrive; the check after it wants
        // exactly one error for each failed source.
        Step(10);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_TRUE(log.Contains("VideoPlayer: " + errors[0])) << errors[0];
        EXPECT_FALSE(log.Contains("secret"));  // a query string may hold a signature
        EXPECT_EQ(prepared, 0);
        EXPECT_FALSE(player->isPrepared());
        EXPECT_FALSE(player->isPlaying());

        // The same player plays a good video next.
        player->url.clear();
        // With the url emptied above, the path is the only source left, also in the cases that
        // began with an address.
        player->path = TestClips::Get().Path("av.mp4");
        player->Play();
        ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 5; }));
        // The counter runs over both attempts. It was still 0 after the bad source, so 1 means
        // that only the good clip was prepared.
        EXPECT_EQ(prepared, 1);
        Object::Destroy(player->gameObject());
        Step();
    }
}

// cut.mp4 is the first 40% of av.mp4, whose index sits at the front, so the player can open it and
// then runs out of data. The end must still be reported through loopPointReached.
TEST_F(VideoTest, AFileCutShortPlaysWhatItHasAndEnds) {
    tumstest::LogRecorder log;
    VideoPlayer* player = MakePlayer("cut.mp4");
    int ends = 0;
    player->loopPointReached.Add([&](VideoPlayer&) { ++ends; });
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return ends == 1; }));
    EXPECT_GT(player->frame(), 0);
    // A whole clip has frames 0 to 59, so staying below 59 shows that playback ended before the
    // last picture.
    EXPECT_LT(player->frame(), 59);
    EXPECT_TRUE(log.Contains("the file is cut short"));
}

TEST_F(VideoTest, PlaysOverHttpAndSeeksWithRanges) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.ok());
    ServeFile(server, "/videos/av.mp4", TestClips::Get().Bytes("av.mp4"));
    VideoPlayer* player = MakePlayer(server.Url("/videos/av.mp4"), true);
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 20; }));
    EXPECT_TRUE(player->hasAudio());
    // Compares the number drawn in the picture with the one the player reports, so a picture that
    // lags behind the counter fails here.
    EXPECT_EQ(ShownFrameNumber(*player), player->frame());
    player->SetFrame(7);
    // Playback goes on after the seek, so the picture is looked at on every frame until it shows
    // exactly 7. Reaching 30 afterwards shows that the stream carries on from the new place.
    ASSERT_TRUE(PumpUntil([&] { return ShownFrameNumber(*player) == 7; }));
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 30; }));
}

// Copies a clip into place a piece at a time, as a download does: up to `pauseAt` bytes, then
// it holds until Resume(), so a test knows how much of the file is there while it looks.
class SlowWriter {
public:
    SlowWriter(std::vector<uint8_t> bytes, std::filesystem::path to, size_t pauseAt)
        : bytes_(std::move(bytes)), to_(std::move(to)) {
        std::ofstream(to_, std::ios::binary).flush();  // the file exists from the start, empty
        // Started in the body rather than the initialiser list, since the thread uses the mutex,
        // the condition variable and the flags, which must all be constructed first.
        thread_ = std::thread([this, pauseAt] {
            std::ofstream out(to_, std::ios::binary | std::ios::app);
            for (size_t at = 0; at < bytes_.size() && !quit_;) {
                if (at >= pauseAt && !resumed_) {
                    // Set only after the first pauseAt bytes have been written and flushed, so a
                    // test that sees paused() knows they are in the file.
                    paused_ = true;
                    std::unique_lock lock(mutex_);
                    // The predicate covers a Resume() that came before the wait, and spurious
                    // wake-ups. The loop condition then tests quit_ again.
                    wake_.wait(lock, [&] { return resumed_ || quit_; });
                    continue;
                }
                // The limit makes the writer stop exactly at pauseAt instead of at a chunk
                // boundary: with pauseAt = 40000 the pieces are 16384, 16384 and 7232 bytes. Past
                // that point resumed_ is already true and never goes back, so limit - at can't
                // wrap.
                const size_t limit = resumed_ ? bytes_.size() : pauseAt;
                const size_t n = std::min(kChunk, limit - at);
                out.write(reinterpret_cast<const char*>(bytes_.data() + at), static_cast<std::streamsize>(n));
                // Without the flush the bytes could stay in the stream's buffer, where the player
                // reading the file can't see them.
                out.flush();
                at += n;
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            }
            done_ = true;
        });
    }
    ~SlowWriter() {
        {
            // The flag changes under the mutex so that the writer can't test its predicate, miss
            // the notification and then sleep for good, which would hang the join below.
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Resume() {
        {
            std::lock_guard lock(mutex_);
            resumed_ = true;
        }
        wake_.notify_all();
    }
    bool paused() const { return paused_; }
    bool done() const { return done_; }

private:
    static constexpr size_t kChunk = 16 * 1024;
    std::vector<uint8_t> bytes_;
    std::filesystem::path to_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Atomic because they are also read without the mutex: paused_ and done_ by the test's thread,
    // resumed_ and quit_ in the writing loop.
    std::atomic<bool> paused_{false}, resumed_{false}, done_{false}, quit_{false};
    std::thread thread_;
};

TEST_F(VideoTest, AFileStillBeingWrittenPlaysThrough) {
    enum class Signal { MarkComplete, ExpectedSize };
    struct Case {
        const char* name;
        const char* clip;
        Signal signal;
        bool playsWhileWritten;  // with its index at the end, it can only start once that is in
    } cases[] = {
        {"MarkSourceComplete", "big.mp4", Signal::MarkComplete, true},
        {"expectedSourceBytes", "big.mp4", Signal::ExpectedSize, true},
        {"index at the end", "moov_at_end.mp4", Signal::MarkComplete, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tumstest::TempDir dir;
        const auto bytes = TestClips::Get().Bytes(c.clip);
        // Declared after `dir`, so it is destroyed first: its thread is joined before the folder
        // goes away.
        SlowWriter writer(bytes, dir / "download.mp4", bytes.size() * 2 / 5);
        // MakePlayer looks for clips in the shared clip folder, so the path to the growing file is
        // set by hand.
        VideoPlayer* player = MakePlayer("");
        player->path = (dir / "download.mp4").string();
        player->sourceIsGrowing = true;
        if (c.signal == Signal::ExpectedSize) player->expectedSourceBytes = static_cast<int64_t>(bytes.size());
        int ends = 0;
        player->loopPointReached.Add([&](VideoPlayer&) { ++ends; });
        int64_t highest = -1;
        // Runs on every pumped frame. It keeps the highest frame seen, and in the MarkComplete
        // cases tells the player that the file is whole once the writer is done. The ExpectedSize
        // case relies on the byte count given beforehand.
        auto watch = [&] {
            highest = std::max(highest, player->frame());
            if (c.signal == Signal::MarkComplete && writer.done()) player->MarkSourceComplete();
        };
        player->Play();
        ASSERT_TRUE(PumpUntil([&] {
            watch();
            return writer.paused();
        }));
        // Two fifths of the file are there, and no more until the test says so.
        if (c.playsWhileWritten) {
            ASSERT_TRUE(PumpUntil([&] {
                watch();
                return player->frame() >= 10;
            }));
        } else {
            Step(25);  // headless frames wait for the opening a little each: about half a second
            EXPECT_FALSE(player->isPrepared());
        }
        writer.Resume();
        ASSERT_TRUE(PumpUntil([&] {
            watch();
            return ends == 1;
        }));
        // Frames 0 to 59, each presented and none dropped: the pause in the writing may delay
        // pictures but must not lose them.
        EXPECT_EQ(highest, 59);
        EXPECT_EQ(player->framesPresented(), 60);
        EXPECT_EQ(player->framesDropped(), 0);
        Object::Destroy(player->gameObject());
        Step();
    }
}

TEST_F(VideoTest, AWriterThatStopsEndsThePlaybackAfterTheTimeOut) {
    tumstest::LogRecorder log;
    tumstest::TempDir dir;
    // Half of the file, and nothing more comes.
    auto bytes = TestClips::Get().Bytes("big.mp4");
    // big.mp4 has its index at the front, so the first half is enough to open it and start
    // playing.
    bytes.resize(bytes.size() / 2);
    std::ofstream(dir / "download.mp4", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    VideoPlayer* player = MakePlayer("");
    player->path = (dir / "download.mp4").string();
    player->sourceIsGrowing = true;
    // No expected size is set and MarkSourceComplete() is never called, so the time-out is what
    // has to end this playback.
    player->growTimeout = 0.3f;
    int ends = 0;
    player->loopPointReached.Add([&](VideoPlayer&) { ++ends; });
    player->Play();
    // A far higher bound than the default 300000 frames, because many headless frames can pass
    // while the player waits for data that never comes.
    ASSERT_TRUE(PumpUntil([&] { return ends == 1; }, 5000000));
    EXPECT_GT(player->frame(), 5);
    EXPECT_LT(player->frame(), 59);
    EXPECT_TRUE(log.Contains("stopped growing"));
}

}  // namespace
}  // namespace engine::test
