// The video player against real clips made with ffmpeg, decoded for real, in a headless engine
// whose clock and null audio device advance exactly one fixed step per frame.
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "tests/engine/video/VideoTestSupport.h"

namespace engine::test {
namespace {

// One fixed engine frame; at 30 pictures a second a picture lasts two of them.
constexpr double kStep = 1.0 / 60.0;

TEST_F(VideoTest, PrepareOpensWithoutPlayingAndShowsTheFirstPicture) {
    VideoPlayer* player = MakePlayer("av.mp4");
    int prepared = 0;
    player->prepareCompleted.Add([&](VideoPlayer& p) {
        ++prepared;
        EXPECT_EQ(&p, player);
    });
    player->Prepare();
    // Opening takes further frames, so the player is not ready when Prepare() returns, and the
    // pumping below has to bring it there.
    EXPECT_FALSE(player->isPrepared());
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    EXPECT_EQ(prepared, 1);
    EXPECT_FALSE(player->isPlaying());
    // The clip is 60 pictures at 30 a second, 2 s long; many numbers in the tests below follow
    // from that.
    EXPECT_EQ(player->frameCount(), 60);
    EXPECT_DOUBLE_EQ(player->frameRate(), 30.0);
    EXPECT_NEAR(player->length(), 2.0, 0.05);
    EXPECT_EQ(player->width(), 320);
    EXPECT_EQ(player->height(), 240);
    EXPECT_TRUE(player->hasAudio());
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(player->time(), 0.0);
    ASSERT_TRUE(player->texture());
    // frame() is what the player claims, while ShownFrameNumber reads the number out of the
    // picture itself. Comparing the two catches a texture that lags behind.
    EXPECT_EQ(ShownFrameNumber(*player), 0);
    Step(30);  // prepared but not playing: nothing moves
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(player->time(), 0.0);
    EXPECT_EQ(prepared, 1);
}

TEST_F(VideoTest, PlayFollowsTheSoundClockAndTheSoundReachesTheMixer) {
    VideoPlayer* player = MakePlayer("av.mp4");
    player->Play();  // prepares first
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    // Taken once the video is prepared, so the time spent opening does not loosen the check of its
    // time against the clock.
    const double start = Time::unscaledTimeD;
    std::vector<int64_t> seen;
    float loudest = 0;
    ASSERT_TRUE(PumpUntil([&] {
        loudest = std::max(loudest, MixPeak());
        // The picture in the texture is the one frame() names, and never ahead of the clock.
        EXPECT_EQ(ShownFrameNumber(*player), player->frame());
        EXPECT_LE(player->time(), Time::unscaledTimeD - start + 1e-5);
        EXPECT_LE(static_cast<double>(player->frame()) / 30.0, player->time() + 1e-6);
        // A picture stays up for about two steps, so repeats in a row are folded into one entry. A
        // skipped picture, or one that comes back later, then breaks the 0, 1, 2 order checked
        // below.
        if (seen.empty() || seen.back() != player->frame()) seen.push_back(player->frame());
        return player->time() >= 1.5;
    }));
    // Headless runs show every picture in turn.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int64_t>(i));
    // 1.5 s x 30 is 45 pictures. Without this bound the loop above would also pass on a very short
    // list.
    EXPECT_GE(seen.size(), 45u);
    EXPECT_EQ(player->framesDropped(), 0);
    EXPECT_GT(loudest, 0.05f);  // a 440 Hz tone, not silence
    const double drift = player->audioVideoDrift();
    EXPECT_GE(drift, 0.0);
    // One picture plus one step, 1/30 + 1/60 = 0.05 s: a picture may be as old as its own display
    // time plus the frame in which the next one goes up.
    EXPECT_LT(drift, 1.0 / 30.0 + kStep);
}


TEST_F(VideoTest, SeeksByTimeAndByFrame) {
    VideoPlayer* player = MakePlayer("av.mp4");
    int seeks = 0;
    player->seekCompleted.Add([&](VideoPlayer&) { ++seeks; });
    player->Prepare();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    // Built after preparing, because one row needs player->length(). Times round down to a
    // picture: 0.51 x 30 = 15.3 shows 15, while time() keeps 0.51. Positions past the end stop at
    // picture 59.
    struct Case {
        const char* name;
        double time;    // < 0: seek by frame
        int64_t frame;
        int64_t shows;
        double at;
    } cases[] = {
        {"frame between key frames", -1, 37, 37, 37 / 30.0},
        {"time on a picture", 1.0, 0, 30, 1.0},
        {"time between pictures", 0.51, 0, 15, 0.51},
        {"back to the start", 0.0, 0, 0, 0.0},
        {"the last frame", -1, 59, 59, 59 / 30.0},
        {"a time past the end", 5.0, 0, 59, player->length()},
        {"a frame past the end", -1, 500, 59, 59 / 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the seek is asked for, so its completion is noticed however early it comes.
        const int before = seeks;
        if (c.time < 0) player->SetFrame(c.frame);
        else player->SetTime(c.time);
        EXPECT_EQ(player->frame(), c.shows);  // at once, before the picture is decoded
        ASSERT_TRUE(PumpUntil([&] { return seeks > before; }));
        EXPECT_EQ(player->frame(), c.shows);
        EXPECT_EQ(ShownFrameNumber(*player), c.shows);
        EXPECT_NEAR(player->time(), c.at, 1e-6);
        EXPECT_FALSE(player->isPlaying());
    }

    // While playing, it goes on from the new place.
    player->SetFrame(10);
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 20; }));
    EXPECT_EQ(ShownFrameNumber(*player), player->frame());
    player->SetTime(1.5);
    // frame() moves to 45 as soon as the seek is asked for, so the number in the picture has to be
    // 45 too before the seek counts as done.
    ASSERT_TRUE(PumpUntil([&] { return player->frame() == 45 && ShownFrameNumber(*player) == 45; }));
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 50; }));
    EXPECT_TRUE(player->isPlaying());
}

// Seeks one after another while paused, each asked for while the decoder waits with a full
// queue of pictures from the last position: each shows its own picture, never a stale one.
TEST_F(VideoTest, SeeksInQuickSuccessionShowTheirOwnPicture) {
    VideoPlayer* player = MakePlayer("av.mp4");
    int seeks = 0;
    player->seekCompleted.Add([&](VideoPlayer&) { ++seeks; });
    player->Prepare();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    // Jumps forward and back of differing lengths, with a move to the very next picture (20, 21)
    // and a return to 0.
    const int64_t targets[] = {37, 12, 41, 3, 58, 20, 21, 9, 50, 0, 33, 47, 6, 29, 55, 14};
    for (int64_t target : targets) {
        SCOPED_TRACE(target);
        Step(3);  // the decoder fills the queue after the picture shown
        const int before = seeks;
        player->SetFrame(target);
        ASSERT_TRUE(PumpUntil([&] { return seeks > before; }));
        EXPECT_EQ(player->frame(), target);
        EXPECT_EQ(ShownFrameNumber(*player), target);
    }
    // A second seek before the first has shown anything: only the second counts.
    player->SetFrame(44);
    player->SetFrame(17);
    ASSERT_TRUE(PumpUntil([&] { return ShownFrameNumber(*player) == 17; }));
    // Gives a late picture 44 time to turn up, had the first seek left one behind.
    Step(10);
    EXPECT_EQ(player->frame(), 17);
    EXPECT_EQ(ShownFrameNumber(*player), 17);
}

TEST_F(VideoTest, APositionSetBeforePreparingIsWhereItOpens) {
    VideoPlayer* player = MakePlayer("av.mp4");
    player->SetTime(1.0);
    player->Prepare();
    EXPECT_EQ(player->time(), 1.0);
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    EXPECT_EQ(player->frame(), 30);
    EXPECT_EQ(ShownFrameNumber(*player), 30);
    EXPECT_EQ(player->time(), 1.0);

    // A new source, then its position, then Play: the position is the new video's.
    player->path = TestClips::Get().Path("silent.mp4");
    // No frame runs between the new path and this call, so the player has to tell by itself that
    // the position is for the new video. Tied to the old one, the 15 would be lost when the new
    // one opens.
    player->SetFrame(15);
    EXPECT_EQ(player->frame(), 15);
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    EXPECT_FALSE(player->hasAudio());
    EXPECT_EQ(ShownFrameNumber(*player), 15);
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 20; }));
}

TEST_F(VideoTest, LoopingRaisesTheLoopPointOncePerPassAndStartsOver) {
    VideoPlayer* player = MakePlayer("av.mp4");
    player->isLooping = true;
    std::vector<int64_t> lastFrameOfPass;
    player->loopPointReached.Add([&](VideoPlayer& p) { lastFrameOfPass.push_back(p.frame()); });
    player->Play();
    int64_t highest = -1;
    bool restarted = false;
    ASSERT_TRUE(PumpUntil(
        [&] {
            // Looks for the first pictures again after one pass; highest alone would also read 59
            // if the video had frozen there.
            if (lastFrameOfPass.size() == 1 && player->frame() >= 0 && player->frame() < 5) restarted = true;
            highest = std::max(highest, player->frame());
            return lastFrameOfPass.size() == 2;
        },
        300000));
    // The event comes while frame() is still 59, before the player goes back to 0.
    EXPECT_EQ(lastFrameOfPass, (std::vector<int64_t>{59, 59}));
    EXPECT_TRUE(restarted);
    EXPECT_EQ(highest, 59);
    EXPECT_TRUE(player->isPlaying());
    // 30 steps are half a second, about 15 pictures into the third pass, hence the bound of 20 and
    // still no third event.
    Step(30);
    EXPECT_EQ(lastFrameOfPass.size(), 2u);
    EXPECT_LT(player->frame(), 20);  // a third pass has begun
}

TEST_F(VideoTest, WithoutLoopingItStopsAtTheEndAndPlayStartsOver) {
    VideoPlayer* player = MakePlayer("av.mp4");
    int ends = 0;
    player->loopPointReached.Add([&](VideoPlayer&) { ++ends; });
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return ends == 1; }));
    EXPECT_FALSE(player->isPlaying());
    // A video that has ended is neither playing nor paused. The difference shows in the Play()
    // below, which starts over, whereas after Pause() it goes on from the same place.
    EXPECT_FALSE(player->isPaused());
    EXPECT_EQ(player->frame(), 59);
    EXPECT_EQ(ShownFrameNumber(*player), 59);
    EXPECT_NEAR(player->time(), 2.0, 0.05);
    Step(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->frame(), 59);
    player->Play();
    // frame() was 59 until now, so a low frame together with a time above 0 means that a new pass
    // is running.
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 0 && player->frame() < 10 && player->time() > 0; }));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoTest, PauseHoldsPictureSoundAndTime) {
    VideoPlayer* player = MakePlayer("av.mp4");
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 20; }));
    player->Pause();
    EXPECT_TRUE(player->isPaused());
    EXPECT_FALSE(player->isPlaying());
    const double time = player->time();
    const int64_t frame = player->frame();
    // Sound already on its way gets five steps to run out, and one peak reading is thrown away, so
    // that the silence measured next belongs to the pause.
    Step(5);
    MixPeak();
    Step(60);
    EXPECT_EQ(MixPeak(), 0.0f);
    EXPECT_EQ(player->time(), time);
    EXPECT_EQ(player->frame(), frame);
    player->Play();
    EXPECT_GT(PeakWhilePlaying(*player, 0.3), 0.05f);
    EXPECT_GT(player->frame(), frame + 5);
}

// The tone is 0.125 loud in mono, 0.088 on each side after the stereo spread.
TEST_F(VideoTest, VolumeMuteAndOutputGroupOfTheTrack) {
    VideoPlayer* player = MakePlayer("av.mp4");
    const AudioMixerGroup music = audio.mixer().FindGroup("Master/Music1");
    player->outputAudioMixerGroup = music;
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->time() >= 0.2; }));
    // 0.125 divided by the square root of 2 is 0.088; the volume of 0.5 set below halves that to
    // 0.044.
    EXPECT_NEAR(PeakWhilePlaying(*player, 0.3), 0.088f, 0.01f);
    player->SetDirectAudioVolume(0, 0.5f);
    PeakWhilePlaying(*player, 0.05);  // the change ramps in over one block
    EXPECT_NEAR(PeakWhilePlaying(*player, 0.3), 0.044f, 0.006f);
    player->SetDirectAudioMute(0, true);
    EXPECT_TRUE(player->GetDirectAudioMute(0));
    PeakWhilePlaying(*player, 0.05);
    EXPECT_EQ(PeakWhilePlaying(*player, 0.3), 0.0f);
    // Unmuted first, so that the silence below has to come from the mixer group, which shows that
    // the track runs through it. The waits add up to about 1.55 s, so the 2 s clip is not over
    // either.
    player->SetDirectAudioMute(0, false);
    audio.mixer().SetGroupVolume(music, AudioMixer::kSilenceDb);
    PeakWhilePlaying(*player, 0.05);
    EXPECT_EQ(PeakWhilePlaying(*player, 0.3), 0.0f);
}

TEST_F(VideoTest, AVideoWithoutSoundPlaysSilentlyOnTheFrameClock) {
    VideoPlayer* player = MakePlayer("silent.mp4");
    int ends = 0;
    player->loopPointReached.Add([&](VideoPlayer&) { ++ends; });
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    EXPECT_FALSE(player->hasAudio());
    const double start = Time::unscaledTimeD;
    std::vector<int64_t> seen;
    ASSERT_TRUE(PumpUntil([&] {
        EXPECT_LE(player->time(), Time::unscaledTimeD - start + 1e-5);
        if (seen.empty() || seen.back() != player->frame()) seen.push_back(player->frame());
        return ends == 1;
    }));
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int64_t>(i));
    // The loop above cannot see pictures missing at the end of the list; the exact count of 60
    // can.
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(MixPeak(), 0.0f);
}

// The sound track stops at 0.5 s, the picture goes on to 2 s: the frame clock takes over and
// every picture still shows once, in order.
TEST_F(VideoTest, ASoundTrackShorterThanThePictureHandsOverToTheFrameClock) {
    tumstest::LogRecorder log;
    VideoPlayer* player = MakePlayer("short_sound.mp4");
    int ends = 0;
    player->loopPointReached.Add([&](VideoPlayer&) { ++ends; });
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    EXPECT_TRUE(player->hasAudio());
    std::vector<int64_t> seen;
    float loudest = 0;
    ASSERT_TRUE(PumpUntil([&] {
        // Read up to 0.4 s, while the sound track is still running; the pictures go on being
        // collected until the end.
        if (player->time() < 0.4) loudest = std::max(loudest, MixPeak());
        if (seen.empty() || seen.back() != player->frame()) seen.push_back(player->frame());
        return ends == 1;
    }));
    EXPECT_GT(loudest, 0.05f);
    ASSERT_EQ(seen.size(), 60u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int64_t>(i));
    EXPECT_EQ(player->framesDropped(), 0);
    EXPECT_FALSE(log.Contains("VideoPlayer: cannot"));
}

TEST_F(VideoTest, ATargetTextureKeepsItsSizeAndGetsThePictureScaled) {
    VideoPlayer* player = MakePlayer("av.mp4");
    auto texture = Texture2D::Create(160, 120);
    player->targetTexture = texture;
    player->SetFrame(37);
    player->Prepare();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    EXPECT_EQ(player->texture(), texture);
    ASSERT_EQ(texture->width(), 160);
    ASSERT_EQ(texture->height(), 120);
    // Reads the number's eight bits, lowest at the left, from spots 20 pixels apart in the
    // half-size picture. 37 is 1 + 4 + 32, so the spots at x 10, 50 and 110 are the bright ones.
    int n = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (texture->GetPixel(10 + 20 * bit, 30).r > 200) n |= 1 << bit;
    EXPECT_EQ(n, 37);
    EXPECT_GT(texture->version(), 1u);
}

// How a RawImage shows a video: it and the player share one texture, empty until the first
// picture gives it the video's size.
TEST_F(VideoTest, AnEmptySharedTextureTakesTheVideosSize) {
    VideoPlayer* player = MakePlayer("av.mp4");
    auto shared = Texture2D::Create(0, 0);
    player->targetTexture = shared;
    player->SetFrame(21);
    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    EXPECT_EQ(player->texture(), shared);
    EXPECT_EQ(shared->width(), 320);
    EXPECT_EQ(shared->height(), 240);
    EXPECT_EQ(FrameNumberIn(shared->GetPixels()), 21);
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 30; }));
    // Later pictures go into the same shared texture, so whoever holds it sees the video move
    // without being handed a new one.
    EXPECT_EQ(FrameNumberIn(shared->GetPixels()), player->frame());
}

}  // namespace
}  // namespace engine::test
