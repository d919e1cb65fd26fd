// The home screen's television over a real loopback content host: the playlist file, the
// 0 -> 1 -> 2 -> 0 cycle, resuming at the stored position, one brand key per video for the "tv"
// usage (under the plain file name), videos that do not play, and its controls.
#include "app/video/TVPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/SceneKit.h"
#include "app/shell/UIControl.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/video/VideoAppFixture.h"

using namespace app;
using namespace videotest;

namespace {

// Runs a TVPlayer against a loopback store and follows it through the videos it prepares, the
// requests the server counts and the static DataManager fields. WritePlaylist fills the store,
// Serve fixes the routes, and MakeTV builds the television and records each prepared address in
// `started`. The playlist, its number, the index, the position and the brand keys live in
// DataManager, so they outlast a television; a test sets the ones it needs before MakeTV. After
// that the tests pump frames until the expected state appears.
class TVPlayerTest : public VideoAppTest {
protected:
    // Playlist n lists `names`; every video is a clip (2 s, unless told) whose brand is
    // "brand_" + its name.
    void WritePlaylist(int n, const std::vector<std::string>& names, const std::string& clip = "av.mp4") {
        // For n = 1 with a0 and b0 the text is "title:TV 1,playlist:Videos/a0.mp4*Videos/b0.mp4,".
        // The paths name no language, while the clips are stored under "Videos/swedish", so the
        // player has to put the folder in.
        std::string list = "title:TV " + std::to_string(n) + ",playlist:";
        for (size_t i = 0; i < names.size(); ++i) {
            list += (i ? "*" : "") + std::string("Videos/") + names[i] + ".mp4";
            WriteStoreFile(Key(names[i]), ReadFile(engine::test::TestClips::Get().Path(clip)));
            WriteStoreFile("Videos/swedish/" + names[i] + "_desc.txt", Description(names[i], "", "brand_" + names[i]));
        }
        WriteStoreFile(TVPlayer::PlaylistPathOf(n), list + ",\n");
    }
    // The television inside a screen rect, as the home screen holds it.
    TVPlayer* MakeTV(std::function<void()> onBack = {}) {
        // The loader must point at the loopback server before the first frame, because the
        // television's requests go out from then on.
        Loader()->baseAWSPath = base();
        engine::Transform* canvas = kit::ScreenCanvas()->transform();
        engine::ui::RectTransform* screen = kit::Group(canvas, "TVPlayer", {0, 17}, {1240, 698});
        TVPlayer* tv = TVPlayer::Template(screen, std::move(onBack));
        // Added before any frame has run, so the first video is recorded too.
        tv->videoPlayer->prepareCompleted.Add([this](engine::VideoPlayer& p) { started.push_back(p.url); });
        return tv;
    }
    std::vector<std::string> Addresses(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        for (const auto& n : names) out.push_back(Address(n));
        return out;
    }

    std::vector<std::string> started;  // every video prepared, in order
};

TEST_F(TVPlayerTest, PlaylistFileGivesTheVideoAddressesInTheContentLanguage) {
    const std::string base = "https://cdn.example/";
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> paths;
    } cases[] = {
        {"one section", "playlist:Videos/first.mp4*Videos/second.mp4", {"Videos/danish/first.mp4", "Videos/danish/second.mp4"}},
        {"spaces, line breaks and a trailing star", "title:Kväll ,\n playlist: Videos/a.mp4 *\nVideos/b.mp4*\n",
         {"Videos/danish/a.mp4", "Videos/danish/b.mp4"}},
        {"the last playlist section wins", "playlist:Videos/old.mp4,playlist:Videos/new.mp4", {"Videos/danish/new.mp4"}},
        {"a name with a space is escaped", "playlist:Videos/my song.mp4", {"Videos/danish/my%20song.mp4"}},
        {"no playlist section", "title:Empty,videos:a.mp4", {}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> sections;
        // Language and base address are plain arguments, so this needs no store, server or
        // television.
        const auto got = TVPlayer::ParsePlaylist(c.text, "danish", base, &sections);
        std::vector<std::string> want;
        for (const auto& p : c.paths) want.push_back(base + p);
        EXPECT_EQ(got, want);
        // Holds for the empty file as well: even an empty text yields a section.
        EXPECT_FALSE(sections.empty());
    }
}

TEST_F(TVPlayerTest, ThePlaylistNumberIsChosenAtRandomOnlyTheFirstTime) {
    WritePlaylist(0, {"a0"});
    Serve();
    // Totals 0 and 1 both leave 0 as the only number, since the upper bound is max(total, 1); a
    // total of 3 allows 0 to 2.
    for (int total : {0, 1, 3}) {
        SCOPED_TRACE(total);
        // The empty list is what marks a first time; with a list present the number would be kept,
        // as the last part of the test shows.
        DataManager::currentPlaylist.clear();
        DataManager::totalAvaiblePlaylists = total;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            // Fixed seeds make the draws repeatable, so a failing number can be reproduced.
            engine::Random::InitState(seed);
            TVPlayer* tv = MakeTV();
            tv->autoStart = false;
            Frame();
            EXPECT_GE(DataManager::playlistInList, 0);
            EXPECT_LT(DataManager::playlistInList, std::max(total, 1));
            EXPECT_EQ(tv->playlistPath, TVPlayer::PlaylistPathOf(DataManager::playlistInList));
            engine::Object::Destroy(tv->gameObject());
            Frame();
        }
    }
    // Coming back to a playlist that is still running keeps its number.
    DataManager::currentPlaylist = Addresses({"a0"});
    DataManager::playlistInList = 2;
    TVPlayer* tv = MakeTV();
    tv->autoStart = false;
    Frame();
    EXPECT_EQ(DataManager::playlistInList, 2);
    EXPECT_EQ(tv->playlistPath, "Playlists/playlist_2.txt");
}

TEST_F(TVPlayerTest, PlaylistsFollowInTheCycleZeroOneTwoZero) {
    WritePlaylist(0, {"a0", "b0"});
    WritePlaylist(1, {"a1"});
    WritePlaylist(2, {"a2"});
    WritePlaylist(3, {"a3"});  // in the store, but never played
    Serve();
    // The total only limits the first draw: with 1 the draw has to give 0, yet the cycle still
    // goes on to playlists 1 and 2.
    DataManager::totalAvaiblePlaylists = 1;  // starts with 0
    MakeTV();
    ASSERT_TRUE(PumpUntil([&] { return started.size() >= 5; }, 60));
    const std::vector<std::string> want = Addresses({"a0", "b0", "a1", "a2", "a0"});
    // Pumping may stop after more than five videos, so only the first five are compared.
    EXPECT_EQ(std::vector<std::string>(started.begin(), started.begin() + 5), want);
    EXPECT_EQ(DataManager::playlistInList, 0);
    // Coming round to playlist 0 again fetches its file a second time instead of reusing the first
    // answer.
    EXPECT_EQ(http.Count("GET /Playlists/playlist_0.txt"), 2);
    EXPECT_EQ(http.Count("GET /Playlists/playlist_3.txt"), 0);
    EXPECT_TRUE(log_->Contains("PATH: " + base() + "Videos/swedish/a1_desc.txt"));
}

TEST_F(TVPlayerTest, PausedInTheLastVideoTheNextPlaylistStartsAtItsBeginning) {
    WritePlaylist(0, {"a0", "b0"});
    WritePlaylist(1, {"a1", "b1"});
    Serve();
    DataManager::totalAvaiblePlaylists = 1;
    TVPlayer* tv = MakeTV();
    ASSERT_TRUE(PumpUntil([&] { return !started.empty(); }));
    tv->NextVideo();  // b0, the last
    // Going past 1 s gives the pause a position to store that is clearly not the start of a video.
    ASSERT_TRUE(PumpUntil([&] { return started.size() >= 2 && tv->videoPlayer->isPlaying() && tv->videoPlayer->time() > 1.0; }));
    tv->PauseOrPlay();
    EXPECT_TRUE(tv->videoPlayer->isPaused());
    EXPECT_GT(DataManager::currentVideoTime, 1.0f);
    Seconds(1);

    // b0 is the last entry, so this loads playlist 1. The position stored by the pause belongs to
    // b0 and must not carry over to a1.
    tv->NextVideo();
    ASSERT_TRUE(PumpUntil([&] { return started.size() >= 3; }));
    EXPECT_EQ(started[2], Address("a1"));
    EXPECT_EQ(DataManager::currentPlaylistIndex, 0);
    EXPECT_EQ(DataManager::currentVideoTime, 0.0f);
    Seconds(0.1);
    // Had a1 taken over the stored position, it would already be past 1 s here.
    EXPECT_LT(tv->videoPlayer->time(), 0.5);
    EXPECT_LT(tv->videoPlayer->frame(), 15);
}

TEST_F(TVPlayerTest, ResumesTheStoredVideoAtTheStoredTime) {
    WritePlaylist(0, {"a0", "b0"});
    Serve();
    // A list that is not empty makes the television carry on from these fields instead of fetching
    // the playlist. The brand keys go with the addresses index by index, so index 1 means b0 and
    // "brand_b0".
    DataManager::currentPlaylist = Addresses({"a0", "b0"});
    DataManager::listDescriptionData = {"brand_a0", "brand_b0"};
    DataManager::currentPlaylistIndex = 1;
    DataManager::currentVideoTime = 1.2f;
    TVPlayer* tv = MakeTV();
    ASSERT_TRUE(PumpUntil([&] { return !started.empty() && tv->videoPlayer->frame() >= 0; }));
    EXPECT_EQ(started[0], Address("b0"));
    // Frame 36 at 1.2 s works out at 30 frames a second, so this is the picture at the stored
    // time.
    ASSERT_TRUE(PumpUntil([&] { return tv->videoPlayer->frame() >= 36; }, 5));
    EXPECT_EQ(http.Count("GET /Playlists/playlist_0.txt"), 0);  // the running playlist goes on
    EXPECT_EQ(tv->descriptionDatas, (std::vector<std::string>{"brand_a0", "brand_b0"}));

    // Leaving the home screen keeps where it is for next time.
    Seconds(0.3);
    const double at = tv->videoPlayer->time();
    engine::Object::Destroy(tv->gameObject());
    Frame();
    // The position was read before the frame that removes the television, hence the small
    // tolerance.
    EXPECT_NEAR(DataManager::currentVideoTime, at, 0.1);
    EXPECT_EQ(DataManager::currentPlaylistIndex, 1);
}

// One brand key per video, "not_assigned" where the description is missing; the seconds of a
// video go to "tv" under its own brand.
TEST_F(TVPlayerTest, BrandKeysPerVideoAndTvUsage) {
    WritePlaylist(0, {"a0", "b0", "c0"});
    fs::remove(store / "Videos/swedish/b0_desc.txt");
    Serve();
    DataManager::totalAvaiblePlaylists = 1;
    TVPlayer* tv = MakeTV();
    ASSERT_TRUE(PumpUntil([&] { return DataManager::listDescriptionData.size() == 3; }));
    EXPECT_EQ(tv->descriptionDatas, (std::vector<std::string>{"brand_a0", "not_assigned", "brand_c0"}));
    EXPECT_TRUE(log_->Contains("Brand not assiged missing description data"));
    ASSERT_TRUE(PumpUntil([&] { return started.size() >= 2; }));  // a0 played to its end
    ASSERT_TRUE(PumpUntil([&] { return tv->videoPlayer->isPlaying() && tv->videoPlayer->time() > 1.2; }));
    tv->PauseOrPlay();
    auto totals = Totals();
    EXPECT_EQ(totals["2024-3-7/brands/brand_a0/types/tv/a0/secondsSpent"], 2);
    EXPECT_EQ(totals.count("2024-3-7/brands/not_assigned/types/tv/b0/secondsSpent"), 1u);

    tv->OnExitLargeView();
    EXPECT_EQ(DataManager::brandName, "not_assigned");
}

// A playlist video that is missing or broken is skipped; a whole playlist of them stops the TV
// quietly until its view is shown again.
TEST_F(TVPlayerTest, VideosThatDoNotPlayAreSkippedAndAWholePlaylistOfThemStopsTheTV) {
    WritePlaylist(0, {"broken", "a0"});
    WriteStoreFile(Key("broken"), ReadFile(engine::test::TestClips::Get().Path("text.mp4")));
    // Playlist 1: one missing from the store, one broken.
    WritePlaylist(1, {"gone1", "broken1"});
    fs::remove(store / Key("gone1"));
    WriteStoreFile(Key("broken1"), ReadFile(engine::test::TestClips::Get().Path("corrupt.mp4")));
    Serve();
    DataManager::totalAvaiblePlaylists = 1;
    TVPlayer* tv = MakeTV();
    ASSERT_TRUE(PumpUntil([&] { return !started.empty(); }));
    EXPECT_EQ(started.front(), Address("a0"));
    EXPECT_TRUE(log_->Contains("TV video does not play, skipping to the next: " + Address("broken")));

    // a0 ends; playlist 1 does not play at all.
    ASSERT_TRUE(PumpUntil([&] { return tv->isStopped() && tv->descriptionDatas.size() == 2; }, 60));
    EXPECT_TRUE(log_->Contains("TV video does not play, skipping to the next: " + Address("gone1")));
    EXPECT_EQ(log_->Count("TV stopped: no video of the playlist plays"), 1);
    EXPECT_EQ(DataManager::playlistInList, 1);
    const int asked = http.Count("GET /" + Key("broken1"));
    const int skips = log_->Count("TV video does not play");
    const int errors = log_->Count("VideoPlayer: ");
    Seconds(3);
    EXPECT_EQ(http.Count("GET /" + Key("broken1")), asked);
    EXPECT_EQ(log_->Count("TV video does not play"), skips);
    EXPECT_EQ(log_->Count("VideoPlayer: "), errors);
    EXPECT_FALSE(tv->videoPlayer->isPlaying());

    // Shown again: it tries once more.
    EventHandler::OnActivityBarClosed();
    ASSERT_TRUE(PumpUntil([&] { return http.Count("GET /" + Key("broken1")) > asked; }));
    EXPECT_EQ(started, std::vector<std::string>{Address("a0")});
}

// The TV reports a file under its plain name, as the video player does ("sea side", not the
// "sea%20side" of its request address).
TEST_F(TVPlayerTest, UsageGoesUnderThePlainFileName) {
    WritePlaylist(0, {"sea side"}, "long.mp4");
    Serve();
    DataManager::totalAvaiblePlaylists = 1;
    TVPlayer* tv = MakeTV();
    ASSERT_TRUE(PumpUntil([&] { return tv->videoPlayer->isPlaying() && tv->videoPlayer->time() > 2.2 &&
                                       tv->descriptionDatas.size() == 1; }));
    EXPECT_EQ(tv->descriptionDatas.front(), "brand_sea side");
    tv->PauseOrPlay();
    auto totals = Totals();
    EXPECT_GE(totals["2024-3-7/brands/brand_sea side/types/tv/sea side/secondsSpent"], 2);
    for (const auto& [path, seconds] : totals) EXPECT_EQ(path.find("%20"), std::string::npos) << path;
}

TEST_F(TVPlayerTest, ATouchShowsItsControlsForThreeSeconds) {
    // The 20 s clip outlasts all the waits below, so no change of video disturbs the icons or the
    // controls.
    WritePlaylist(0, {"a0"}, "long.mp4");
    Serve();
    DataManager::totalAvaiblePlaylists = 1;
    int backs = 0;
    TVPlayer* tv = MakeTV([&] { ++backs; });
    ASSERT_TRUE(PumpUntil([&] { return tv->videoPlayer->isPlaying() && tv->descriptionDatas.size() == 1; }));
    Frame();
    EXPECT_EQ(tv->playButtonImage->sprite, tv->pauseIcon);
    EXPECT_FALSE(tv->backButton->isShowing);

    TapAt({960, 540});
    EXPECT_TRUE(tv->backButton->isShowing && tv->videoControlBar->isShowing);
    Seconds(2.5);
    EXPECT_TRUE(tv->backButton->isShowing);
    // Without a fresh 3 s the controls would hide about 0.5 s from now. They are still there 2.9 s
    // after this tap and gone after 3.1 s.
    ASSERT_TRUE(Tap("PlayButton"));  // a touch again: 3 s more
    EXPECT_TRUE(tv->videoPlayer->isPaused());
    Frame();
    EXPECT_EQ(tv->playButtonImage->sprite, tv->playIcon);
    Seconds(2.9);
    EXPECT_TRUE(tv->backButton->isShowing);
    Seconds(0.2);
    EXPECT_FALSE(tv->backButton->isShowing || tv->videoControlBar->isShowing);

    TapAt({960, 540});
    Seconds(1.5);
    ASSERT_TRUE(Tap("TVBackButton"));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(DataManager::brandName, "brand_a0");
}

}  // namespace

TEST_F(TVPlayerTest, PlaysOnlyWhileItsViewIsShown) {
    WritePlaylist(0, {"a0", "b0"});
    Serve();
    DataManager::totalAvaiblePlaylists = 1;
    // Set before the television is made, so that it finds the menu open from its first frame.
    DataManager::mainMenuOpen = true;  // the home screen opens on its activity view
    TVPlayer* tv = MakeTV();
    // Longer than a whole 2 s clip, so a video started behind the menu would have shown up in
    // `started`.
    Seconds(2.5);  // the playlist is fetched, but nothing plays behind the menu
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(tv->videoPlayer->isPlaying());

    EventHandler::OnActivityBarClosed();  // the child switches to the TV
    ASSERT_TRUE(PumpUntil([&] { return tv->videoPlayer->isPlaying() && tv->videoPlayer->time() > 0.5; }));
    EXPECT_EQ(started.front(), Address("a0"));

    EventHandler::OnActivityBarOpened();
    EXPECT_TRUE(tv->videoPlayer->isPaused());
    const double pausedAt = tv->videoPlayer->time();
    Seconds(1);
    EXPECT_TRUE(tv->videoPlayer->isPaused());

    EventHandler::OnActivityBarClosed();  // back to the TV: the same video goes on
    // Passing the paused position by 0.2 s shows that playback moves on again, and the last
    // prepared address is still a0, so the switch did not skip to b0.
    ASSERT_TRUE(PumpUntil([&] { return tv->videoPlayer->isPlaying() && tv->videoPlayer->time() > pausedAt + 0.2; }));
    EXPECT_EQ(started.back(), Address("a0"));
    DataManager::mainMenuOpen = false;
}
