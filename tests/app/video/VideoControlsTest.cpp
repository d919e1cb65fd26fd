// The video player scene over a real loopback content host: the chosen video plays (streamed
// while the cache copies it, then from the cache), next and previous walk the current list and
// wrap around it, the credits at the end of a video, the sliding controls and their lock, bad
// media, and the usage seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/browsers/FavoriteButton.h"
#include "app/catalog/AWSItem.h"
#include "app/parental/ChildLock.h"
#include "app/parental/IVideoControls.h"
#include "app/parental/TimeLock.h"
#include "app/shell/UIControl.h"
#include "app/video/VideoInfoBox.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/app/video/VideoAppFixture.h"

using namespace app;
using namespace videotest;

namespace {

class VideoControlsTest : public VideoAppTest {
protected:
    // Three videos a, b, c of the brand in the current list, served.
    void ThreeVideos() {
        for (const char* n : {"a", "b", "c"}) WriteVideo(n);
        Serve();
        UseList({"a", "b", "c"});
    }
    static bool Hidden(const UIControl* panel) {
        const auto p = panel->rectTransform->anchoredPosition();
        return !panel->isShowing && std::abs(p.x - panel->originalAnchoredPos.x) < 0.5f &&
               std::abs(p.y - panel->originalAnchoredPos.y) < 0.5f;
    }
};

TEST_F(VideoControlsTest, NextAndPreviousWrapAroundTheList) {
    ThreeVideos();
    VideoControls* controls = OpenPlayer("c");
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->currentIndex, 2);
    ASSERT_TRUE(WaitPlaying());

    controls->NextVideo();  // on the last: the first
    EXPECT_EQ(controls->currentIndex, 0);
    EXPECT_EQ(DataManager::videoID, Address("a"));
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Player()->url, Address("a"));

    controls->PreviousVideo();  // on the first: the last
    EXPECT_EQ(controls->currentIndex, 2);
    EXPECT_EQ(DataManager::videoID, Address("c"));
    ASSERT_TRUE(WaitPlaying());
    controls->PreviousVideo();
    EXPECT_EQ(controls->currentIndex, 1);
    EXPECT_EQ(DataManager::videoID, Address("b"));
}

TEST_F(VideoControlsTest, StreamedOnceThenPlaysFromTheCache) {
    ThreeVideos();
    VideoControls* controls = OpenPlayer("a");
    ASSERT_TRUE(WaitPlaying());
    EXPECT_TRUE(log_->Contains("StreamingVideo"));
    EXPECT_EQ(Player()->url, Address("a"));
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(CacheFile("a")); }));
    ASSERT_TRUE(PumpUntil([&] { return log_->Contains("Video has been downloaded:" + CacheFile("a").string()); }));
    EXPECT_EQ(ReadFile(CacheFile("a")), ReadFile(store / Key("a")));

    controls->NextVideo();
    ASSERT_TRUE(WaitPlaying());
    const int gets = http.Count("GET /" + Key("a"));
    const int before = log_->Count("PlayingFromCache");
    controls->PreviousVideo();  // back to a: now local
    EXPECT_EQ(log_->Count("PlayingFromCache"), before + 1);
    EXPECT_EQ(Player()->path, CacheFile("a").string());
    EXPECT_TRUE(Player()->url.empty());
    ASSERT_TRUE(WaitPlaying());
    const int shown = ShownFrame(Player());
    ASSERT_TRUE(PumpUntil([&] { return ShownFrame(Player()) > shown + 5; }));
    EXPECT_EQ(http.Count("GET /" + Key("a")), gets);  // nothing fetched again
}

// The credits of a video show at its end for 6 s, "!" shown as ","; a credits entry of fewer
// than 4 characters (or none) shows nothing and the next video follows after 1 s.
TEST_F(VideoControlsTest, CreditsAtTheEndThenTheNextVideo) {
    struct Case {
        const char* name;
        const char* credits;
        const char* shown;
        float wait;
    } cases[] = {
        {"credited", "Bild! ljud och röster", "Bild, ljud och röster", 6.0f},
        {"short", "ab!", VideoControls::kNotAssigned, 1.0f},
        {"blank", " ", VideoControls::kNotAssigned, 1.0f},
    };
    for (const Case& c : cases) WriteVideo(c.name, "av.mp4", c.credits);
    WriteVideo("next");
    Serve();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseList({c.name, "next"});
        VideoControls* controls = OpenPlayer(c.name);
        ASSERT_NE(controls, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return log_->Contains("GetDescription: " + base() + "Videos/swedish/" +
                                                          std::string(c.name) + "_desc.txt") &&
                                           controls->infoBox->credits() == c.shown; }))
            << controls->infoBox->credits();
        double endedAt = -1;
        Player()->loopPointReached.Add([&](engine::VideoPlayer&) {
            if (endedAt < 0) endedAt = engine::Time::timeD;
        });
        ASSERT_TRUE(PumpUntil([&] { return endedAt >= 0; }));
        bool panelShown = false;
        ASSERT_TRUE(PumpUntil([&] {
            panelShown = panelShown || controls->infoBox->isShowing;
            return controls->currentIndex == 1;
        }));
        EXPECT_NEAR(engine::Time::timeD - endedAt, c.wait, 1.5 / 60);
        EXPECT_EQ(panelShown, std::string(c.shown) != VideoControls::kNotAssigned);
        EXPECT_FALSE(controls->infoBox->isShowing);
        if (panelShown) {
            EXPECT_EQ(controls->infoBox->creditsText->text(), c.shown);
        }
        EXPECT_EQ(DataManager::videoID, Address("next"));
    }
}

TEST_F(VideoControlsTest, ATouchSlidesTheControlsInAndTheyLeaveAfterFiveSeconds) {
    ThreeVideos();
    VideoControls* controls = OpenPlayer("a");
    ASSERT_TRUE(WaitPlaying());
    UIControl* back = controls->backButton.get();
    ASSERT_TRUE(Hidden(controls) && Hidden(back));

    TapAt({960, 540});
    EXPECT_TRUE(controls->isShowing && back->isShowing);
    Seconds(4.5);
    EXPECT_TRUE(controls->isShowing);
    Seconds(1.0);
    EXPECT_FALSE(controls->isShowing || back->isShowing);
    Seconds(3);  // the glide out
    EXPECT_TRUE(Hidden(controls) && Hidden(back));

    // Locked: a touch brings only the back button's panel (with the unlock button), for 5 s.
    controls->LockVideoControls();
    EXPECT_TRUE(controls->isLocked);
    EXPECT_TRUE(controls->unlockControl->activeSelf());
    TapAt({960, 540});
    Seconds(2);
    EXPECT_TRUE(back->isShowing);
    EXPECT_FALSE(Hidden(back));
    EXPECT_TRUE(Hidden(controls) || std::abs(controls->rectTransform->anchoredPosition().y -
                                             controls->originalAnchoredPos.y) < 0.5f);
    Seconds(3.1);
    EXPECT_FALSE(back->isShowing);
    Seconds(3);
    EXPECT_TRUE(Hidden(controls) && Hidden(back));

    // The grown-up's unlock takes two taps and brings the controls back.
    TapAt({960, 540});
    Seconds(2);
    ASSERT_TRUE(Tap("UnlockButton"));
    EXPECT_TRUE(controls->isLocked);
    ASSERT_TRUE(Tap("UnlockButton"));
    EXPECT_FALSE(controls->isLocked);
    EXPECT_TRUE(controls->isShowing);
    EXPECT_FALSE(controls->unlockControl->activeSelf());
}

TEST_F(VideoControlsTest, TimeLineFollowsThePictureAndTheScrubberSeeks) {
    ThreeVideos();
    VideoControls* controls = OpenPlayer("a");
    ASSERT_TRUE(WaitPlaying());
    ASSERT_TRUE(PumpUntil([&] { return ShownFrame(Player()) >= 30; }));
    Frame();
    engine::VideoPlayer* player = Player();
    const float fill = static_cast<float>(player->frame()) / static_cast<float>(player->frameCount());
    EXPECT_NEAR(controls->timelineImage->fillAmount, fill, 0.02f);
    EXPECT_NEAR(controls->timeScrubber->value(), fill, 0.02f);
    EXPECT_EQ(controls->timeText->text(), "00:01");

    controls->OnStartingTimeScrub();
    controls->timeScrubber->SetValueWithoutNotify(0.25f);
    Frame();
    EXPECT_FLOAT_EQ(controls->timeScrubber->value(), 0.25f);  // held: not moved by the picture
    controls->OnTimeScrubberDropped();
    EXPECT_FALSE(controls->scrubberGrabbed);
    ASSERT_TRUE(PumpUntil([&] { return ShownFrame(player) >= 15 && ShownFrame(player) < 25; }));
}

TEST_F(VideoControlsTest, PositionTextShowsMinutesOfTheHourAndSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "00:00"},      {0.99, "00:00"},    {59.5, "00:59"}, {61, "01:01"},
                 {3599, "59:59"},   {3600, "00:00"},    {3725, "02:05"}, {-3, "00:00"},
                 {36000 + 7, "00:07"}};
    for (const auto& c : cases) EXPECT_EQ(VideoControls::FormatTime(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(VideoControls::FormatTime(std::nan("")), "00:00");
    EXPECT_EQ(VideoControls::FormatTime(1e300).size(), 5u);  // still two figures each
}

// Damaged and missing media: the engine's error is logged; the controls still work (next plays
// the next video) and the back button still leaves.
TEST_F(VideoControlsTest, BadMediaIsLoggedAndTheChildIsNeverStuck) {
    WriteStoreFile(Key("corrupt"), ReadFile(engine::test::TestClips::Get().Path("corrupt.mp4")));
    WriteStoreFile(Key("text"), ReadFile(engine::test::TestClips::Get().Path("text.mp4")));
    WriteVideo("good");
    Serve();  // "missing" is not served: 404
    DataManager::lastlevelList = std::vector<std::string>{"Home", kBrandBrowserScene};
    for (const char* bad : {"corrupt", "text", "missing"}) {
        SCOPED_TRACE(bad);
        UseList({bad, "good"});
        const int errors = log_->Count("VideoPlayer: ");
        VideoControls* controls = OpenPlayer(bad);
        ASSERT_NE(controls, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return log_->Count("VideoPlayer: ") > errors; }));
        Seconds(0.5);
        EXPECT_FALSE(Player()->isPlaying());

        TapAt({960, 540});
        Seconds(2);  // the controls glide in
        ASSERT_TRUE(Tap("NextButton"));
        EXPECT_EQ(controls->currentIndex, 1);
        ASSERT_TRUE(WaitPlaying());

        requestedScenes.clear();
        ASSERT_TRUE(Tap("BackButton"));
        EXPECT_EQ(requestedScenes, std::vector<std::string>{kBrandBrowserScene});
        DataManager::lastlevelList = std::vector<std::string>{"Home", kBrandBrowserScene, kVideoPlayerScene};
    }
}

// A cached or downloaded copy that does not open (a junk answer kept by an older build) is
// removed, logged, and the video streams instead (and is cached anew).
TEST_F(VideoControlsTest, AStoredCopyThatDoesNotPlayIsRemovedAndTheVideoStreams) {
    WriteVideo("a");
    Serve();
    UseList({"a"});
    const fs::path downloaded = data / "Downloaded" / "Video";
    struct Case {
        const char* name;
        fs::path copy;
        fs::path description;  // beside a downloaded copy
    };
    const Case cases[] = {
        {"cached", CacheFile("a"), {}},
        {"downloaded", downloaded / "a.mp4", downloaded / "a_desc.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data / "Caches" / "Video");
        fs::create_directories(data / "Caches" / "Video");
        fs::create_directories(c.copy.parent_path());
        std::ofstream(c.copy) << "<html><body>Log in to the guest network</body></html>";
        if (!c.description.empty()) std::ofstream(c.description) << Description("a", "x");
        const int fromCache = log_->Count("PlayingFromCache");
        OpenPlayer("a");
        EXPECT_EQ(log_->Count("PlayingFromCache"), fromCache + 1);
        ASSERT_TRUE(WaitPlaying());
        EXPECT_EQ(Player()->url, Address("a"));
        EXPECT_TRUE(log_->Contains("Stored video cannot be played, removed: " + c.copy.string()));
        EXPECT_TRUE(log_->Contains("Stored copy does not play, streaming instead: " + Address("a")));
        EXPECT_FALSE(fs::exists(downloaded / "a.mp4"));
        if (!c.description.empty()) {
            EXPECT_FALSE(fs::exists(c.description));
        }
        ASSERT_TRUE(PumpUntil([&] { return log_->Contains("Video has been downloaded:" + CacheFile("a").string()); }));
        EXPECT_EQ(ReadFile(CacheFile("a")), ReadFile(store / Key("a")));
        log_->lines.clear();
    }
}

// Brand cells hand on "<base>" + the file name: the chosen video is the one of exactly that
// name, never one whose name ends with it.
TEST_F(VideoControlsTest, ANameThatEndsAnotherOpensItsOwnVideo) {
    WriteVideo("big_hop", "av.mp4");
    WriteVideo("hop", "long.mp4");
    Serve();
    UseList({"big_hop", "hop"});
    DataManager::videoID = base() + "hop.mp4";
    engine::SceneManager::LoadScene(kVideoPlayerScene);
    Frame();
    Frame();
    ASSERT_NE(Controls(), nullptr);
    EXPECT_EQ(Controls()->currentIndex, 1);
    EXPECT_EQ(DataManager::videoID, Address("hop"));
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Player()->url, Address("hop"));
}

// Skipping on within the first second (quick taps on next) writes no 0-second totals.
TEST_F(VideoControlsTest, QuickNextTapsWriteNoZeroSecondTotals) {
    ThreeVideos();
    VideoControls* controls = OpenPlayer("a");
    ASSERT_TRUE(WaitPlaying());
    controls->NextVideo();  // at once: b
    ASSERT_TRUE(WaitPlaying());
    controls->NextVideo();  // at once: c
    ASSERT_TRUE(WaitPlaying());
    Seconds(1.5);
    controls->ToggleVideo();
    auto totals = Totals();
    EXPECT_EQ(totals.count("2024-3-7/brands/testbrand/types/video/a/secondsSpent"), 0u);
    EXPECT_EQ(totals.count("2024-3-7/brands/testbrand/types/video/b/secondsSpent"), 0u);
    EXPECT_EQ(totals["2024-3-7/brands/testbrand/types/video/c/secondsSpent"], 1);
    EXPECT_EQ(totals["2024-3-7/brands/testbrand/secondsSpent"], 1);
    EXPECT_GE(log_->Count("Under a second, no usage written for video"), 2);
}

TEST_F(VideoControlsTest, AVideoWithoutSoundPlaysSilently) {
    WriteVideo("quiet", "silent.mp4");
    Serve();
    UseList({"quiet"});
    OpenPlayer("quiet");
    ASSERT_TRUE(WaitPlaying());
    EXPECT_FALSE(Player()->hasAudio());
    keepSound = true;
    MixPeak();
    const int shown = ShownFrame(Player());
    ASSERT_TRUE(PumpUntil([&] { return ShownFrame(Player()) >= shown + 20; }));
    EXPECT_LT(MixPeak(), 1e-4f);
    EXPECT_FALSE(log_->Contains("VideoPlayer: "));
}

// The seconds watched are reported once per stretch under "video": a pause, the app going to
// the background (and back), and leaving by the back button.
TEST_F(VideoControlsTest, UsageSecondsOfEachStretchAreReportedOnce) {
    for (const char* n : {"a", "b"}) WriteVideo(n, "long.mp4");
    Serve();
    UseList({"a", "b"});
    VideoControls* controls = OpenPlayer("a");
    ASSERT_TRUE(WaitPlaying());
    const std::string fileTotal = "2024-3-7/brands/testbrand/types/video/a/secondsSpent";
    const std::string brandTotal = "2024-3-7/brands/testbrand/secondsSpent";
    Seconds(3);
    controls->ToggleVideo();  // pause
    EXPECT_FALSE(Player()->isPlaying());
    EXPECT_EQ(controls->playButton->sprite, controls->playSprite);
    Seconds(2);
    eng().SetPaused(true);  // already ended: nothing more
    eng().SetPaused(false);
    auto totals = Totals();
    EXPECT_EQ(totals[fileTotal], 3);
    EXPECT_EQ(totals[brandTotal], 3);
    EXPECT_FALSE(log_->Contains("Application OnPause SendEndAnalytics"));

    controls->ToggleVideo();  // play again
    EXPECT_EQ(controls->playButton->sprite, controls->pauseSprite);
    Seconds(2);
    eng().SetPaused(true);
    EXPECT_TRUE(log_->Contains("Application OnPause SendEndAnalytics"));
    eng().SetPaused(false);
    EXPECT_TRUE(log_->Contains("Application OnResumed SendEndAnalytics"));
    Seconds(4);
    DataManager::lastlevelList = std::vector<std::string>{"Home", kBrandBrowserScene, kVideoPlayerScene};
    TapAt({960, 540});
    Seconds(2);
    ASSERT_TRUE(Tap("BackButton"));  // the scene change pauses, which reports
    EXPECT_FALSE(Player()->isPlaying());
    Seconds(1);  // the fade before the load
    totals = Totals();
    EXPECT_EQ(totals[fileTotal], 3 + 2 + 6);
    EXPECT_EQ(totals[brandTotal], 3 + 2 + 6);
}

// The screen-time lock pauses through IVideoControls; with nothing playing that is harmless.
TEST_F(VideoControlsTest, TheScreenTimeLockPausesThePlayer) {
    WriteVideo("a");
    Serve();
    UseList({});  // the chosen video is not in the list: nothing plays
    VideoControls* controls = OpenPlayer("a");
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->currentIndex, -1);
    IVideoControls* lockView = controls;
    lockView->PauseVideo();
    Seconds(1);
    EXPECT_FALSE(log_->Contains("VideoPlayer: "));  // pausing opened nothing

    UseList({"a"});
    controls->NextVideo();
    ASSERT_TRUE(WaitPlaying());
    lockView->PauseVideo();
    EXPECT_TRUE(Player()->isPaused());
}

// Armed for one minute while a video plays: the lock screen comes over the player on the first
// frame a minute of real time later, pauses it, and a grown-up's right answer frees the app.
TEST_F(VideoControlsTest, TheScreenTimeLockComesOverThePlayingVideo) {
    WriteVideo("a");
    Serve();
    UseList({"a"});
    ASSERT_NE(OpenPlayer("a"), nullptr);
    ASSERT_TRUE(WaitPlaying());
    TimeLock::Template();
    static int activations = 0;
    activations = 0;
    EventHandler::onTimeLockActivated.Subscribe(nullptr, "count", [] { ++activations; });
    Frame();
    TimeLock::Arm(1);

    Seconds(59.5);
    EXPECT_FALSE(DataManager::timeLockShowing);
    EXPECT_TRUE(Player()->isPlaying());
    Seconds(1);
    EXPECT_TRUE(DataManager::timeLockShowing);
    EXPECT_TRUE(log_->Contains("Screen time is up: the app is locked"));
    EXPECT_TRUE(Player()->isPaused());
    EXPECT_EQ(activations, 1);
    Seconds(2);
    EXPECT_EQ(activations, 1);

    TimeLock* lock = TimeLock::instance();
    ASSERT_NE(lock, nullptr);
    lock->ShowCalculator();
    Frame();
    Frame();
    ChildLock* question = lock->childLock.get();
    ASSERT_NE(question, nullptr);
    question->EnterNumber(question->result);
    Frame();
    Frame();
    EXPECT_FALSE(DataManager::timeLockShowing);
    EXPECT_TRUE(log_->Contains("Screen-time lock unlocked"));
}

// The heart stands for the video that plays: the chosen one first, then each one the player
// goes on to, so a tap never hearts a video that is no longer on screen.
TEST_F(VideoControlsTest, TheHeartFollowsTheVideoThatPlays) {
    ThreeVideos();
    auto* chosen = engine::GameObject::Create("Cell")->AddComponent<AWSItem>();
    chosen->SetAWSItem(Key("a"), "Videos/swedish/a_thumb.jpg", "Videos/swedish/a_desc.txt", "VIDEO");
    DataManager::currentAWSItem = chosen;
    VideoControls* controls = OpenPlayer("a");
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(WaitPlaying());
    auto* heart = engine::FindObjectOfType<FavoriteButton>();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->gameObject()->name(), "FavoriteButton");
    heart->AddFavorite();

    controls->NextVideo();
    ASSERT_TRUE(WaitPlaying());
    Frame();
    EXPECT_EQ(heart->image->sprite, heart->emptyIcon) << "b is no favourite";
    heart->AddFavorite();
    std::vector<std::string> stored;
    for (const AWSData& f : DataManager::GetFavoriteList()) stored.push_back(f.path);
    EXPECT_EQ(stored, (std::vector<std::string>{Key("a"), Key("b")}));
    EXPECT_EQ(DataManager::GetFavoriteList()[1].descPath, "Videos/swedish/b_desc.txt");

    controls->NextVideo();
    ASSERT_TRUE(WaitPlaying());
    Frame();
    EXPECT_EQ(heart->image->sprite, heart->emptyIcon);
    controls->PreviousVideo();
    ASSERT_TRUE(WaitPlaying());
    Frame();
    EXPECT_EQ(heart->image->sprite, heart->filledIcon) << "back on b";
}

}  // namespace
