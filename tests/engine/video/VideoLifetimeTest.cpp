// Players going away at awkward moments: mid-decode with full queues, while opening a stream
// that never answers, with the engine itself, and a source changed under a playing player.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/video/VideoPlayer.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/video/VideoTestSupport.h"

namespace engine::test {
namespace {

TEST_F(VideoTest, DestroyingPlayersMidDecodeIsClean) {
    // One playing, one paused with every queue full (its decoders wait for room), one just
    // asked to seek, one still opening.
    VideoPlayer* playing = MakePlayer("big.mp4");
    VideoPlayer* paused = MakePlayer("big.mp4");
    VideoPlayer* seeking = MakePlayer("av.mp4");
    VideoPlayer* opening = MakePlayer("big.mp4");
    playing->Play();
    paused->Prepare();
    seeking->Play();
    ASSERT_TRUE(PumpUntil([&] { return playing->frame() >= 5 && paused->isPrepared() && seeking->frame() >= 3; }));
    seeking->SetFrame(50);
    opening->Prepare();
    for (VideoPlayer* p : {playing, paused, seeking, opening}) Object::Destroy(p->gameObject());
    Step();

    VideoPlayer* next = MakePlayer("av.mp4");
    next->Play();
    ASSERT_TRUE(PumpUntil([&] { return next->frame() >= 10; }));
}

TEST_F(VideoTest, DestroyingAPlayerWhoseServerNeverAnswersDoesNotHang) {
    tums::test::LoopbackHttpServer server;
    ASSERT_TRUE(server.ok());
    server.Route("/stall.mp4", [&](const tums::test::HttpRequest&, tums::test::HttpConnection&) {
        server.GetGate("stall").Wait(server.stopping());
    });
    VideoPlayer* player = MakePlayer(server.Url("/stall.mp4"), true);
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return server.requestCount() == 1; }));
    Step(10);
    EXPECT_FALSE(player->isPrepared());
    const auto before = std::chrono::steady_clock::now();
    Object::Destroy(player->gameObject());
    Step();
    // The open is interrupted, not waited out (its own time-out is 15 s).
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    server.GetGate("stall").Open();
}

TEST_F(VideoTest, ChangingTheSourceWhilePlayingStopsAndPlayOpensTheNewOne) {
    VideoPlayer* player = MakePlayer("av.mp4");
    int prepared = 0;
    player->prepareCompleted.Add([&](VideoPlayer&) { ++prepared; });
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 10; }));
    player->path = TestClips::Get().Path("silent.mp4");
    Step();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 10; }));
    EXPECT_EQ(prepared, 2);
    EXPECT_FALSE(player->hasAudio());
}

TEST_F(VideoTest, StopReleasesTheVideoAndPlayOpensItAgain) {
    VideoPlayer* player = MakePlayer("av.mp4");
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 10; }));
    player->Stop();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0.0);
    Step(5);
    MixPeak();
    Step(30);
    EXPECT_EQ(MixPeak(), 0.0f);
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    EXPECT_EQ(player->frame(), 0);
}

}  // namespace

// No fixture: the engine goes while its players are mid-playback.
TEST(VideoPlayerShutdown, TheEngineGoingAwayWithPlayersPlayingIsClean) {
    ASSERT_TRUE(TestClips::Get().ok());
    for (int round = 0; round < 3; ++round) {
        AudioEngine audio;
        auto engine = std::make_unique<Engine>(EngineOptions{});
        audio.Init(true);
        audio.Attach(*engine);
        std::vector<VideoPlayer*> players;
        for (int i = 0; i < 3; ++i) {
            auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
            player->path = TestClips::Get().Path(i == 0 ? "big.mp4" : "av.mp4");
            player->Play();
            players.push_back(player);
        }
        engine->RunUntil([&] { return players[1]->frame() >= 3 * round; }, 300000);
        engine.reset();
        audio.Shutdown();
    }
}

}  // namespace engine::test
