// The music player in its scene over a real HTTP host on loopback: streaming and the start after
// a tenth of the file, damaged songs, next and previous round the list, the automatic move at
// the end, titles per language, the two visualiser styles, the bars, and listening time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "app/localization/Localizer.h"
#include "app/music/SoundWaveVisualizer.h"
#include "app/music/WaveSelectionButton.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/music/MusicAppFixture.h"

using namespace engine;
using app::MusicPlayer;
using musictest::MusicAppTest;
using tums::test::Gate;
using tums::test::HttpConnection;
using tums::test::HttpRequest;

namespace {

std::string TitleShown() {
    MusicPlayer* p = MusicAppTest::Player();
    return p && p->titleText ? p->titleText->text() : std::string();
}

}  // namespace

// A tenth of the file that arrives 0.35 s after the request starts the song at the check made
// at 0.4 s (checks every 0.1 s), and the song is heard while the rest still has to come.
TEST_F(MusicAppTest, StartsAtTheCheckAfterATenthArrivedAndPlaysWhileTheRestComes) {
    const std::string wav = musictest::ToneWav(4.0);
    const size_t early = wav.size() / 20;       // 5 %: not enough
    const size_t tenth = wav.size() * 15 / 100;  // then 15 %
    Gate& more = http.server.GetGate("more");
    Gate& rest = http.server.GetGate("rest");
    http.server.Route("/" + SongKey("slow"), [&, wav](const HttpRequest&, HttpConnection& c) {
        c.SendHead(200, static_cast<long long>(wav.size()), {{"Content-Type", "audio/wav"}});
        c.SendAll(wav.data(), early);
        if (!more.Wait(http.server.stopping())) return;
        c.SendAll(wav.data() + early, tenth - early);
        if (!rest.Wait(http.server.stopping())) return;
        c.SendAll(wav.data() + tenth, wav.size() - tenth);
    });
    WriteStoreFile("Music/swedish/slow_desc.txt", SongDescription("slow"));
    Serve();
    UseSongs({"slow"});
    keepSound = true;

    app::DataManager::musicID = SongAddress("slow");
    app::DataManager::title = "slow";
    SceneManager::LoadScene(app::kMusicPlayerScene);
    // Frames until the download routine has begun (its first check is at once).
    double begun = -1;
    for (int i = 0; i < 10 && begun < 0; ++i) {
        Frame();
        if (log_->Contains("DOWNLOAD AUDIO: ")) begun = Time::timeD;
    }
    ASSERT_GE(begun, 0);
    // Let the first 5 % arrive while the clock stands, then run to 0.35 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    while (Time::timeD < begun + 0.35 - 1e-6) Frame();
    EXPECT_LT(Time::timeD, begun + 0.35 + 1.0 / 60);
    EXPECT_FALSE(Source()->isPlaying());
    more.Open();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double frame = 1.0 / 60;
    while (Time::timeD + frame < begun + 0.4 - 1e-6) {
        Frame();
        EXPECT_FALSE(Source()->isPlaying()) << "at " << Time::timeD - begun;
    }
    Frame();  // the 0.4 s check runs in the frame that reaches it
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_NEAR(Player()->totalLenght, 4.0f, 0.01f);
    audio.nullDevice()->TakeCaptured();
    Seconds(0.25);
    EXPECT_GT(MixPeak(), 0.2f);
    EXPECT_FALSE(Player()->www->isDone());  // heard before the file is in
    rest.Open();
}

// A song that cannot be played is logged, the player keeps no clip, and next still plays the
// next song; the back button still leaves. Large declared lengths reserve nothing.
TEST_F(MusicAppTest, ASongThatCannotBePlayedLeavesThePlayerUsable) {
    struct Case {
        const char* name;
        std::string body;
        bool sayLength;  // Content-Length sent
        const char* reason;
    };
    const std::string good = musictest::ToneWav(3.0);
    const std::vector<Case> cases = {
        {"missing", "", true, "404"},
        {"text", std::string(4000, 'x'), true, "WAV"},
        {"empty", "", true, "WAV"},
        {"cut_header", good.substr(0, 20), true, "WAV"},
        {"truncated", good.substr(0, good.size() / 2), true, "the file has"},
        {"huge_declared", musictest::WavHeader(1u << 30) + std::string(8000, '\0'), true, "WAV"},
        {"huge_unsized", musictest::WavHeader(1u << 30) + std::string(8000, '\0'), false, "WAV"},
        // Within what a WAV may declare, but not what this file holds, nor a song's length.
        {"big_declared", musictest::WavHeader(100u << 20) + std::string(8000, '\0'), true, "the file has"},
        {"big_unsized", musictest::WavHeader(100u << 20) + std::string(8000, '\0'), false, "too long"},
    };
    for (const Case& c : cases) {
        if (std::string(c.name) == "missing") continue;  // no route: the host answers 404
        const std::string body = c.body;
        const bool sayLength = c.sayLength;
        http.server.Route("/" + SongKey(c.name), [body, sayLength](const HttpRequest&, HttpConnection& conn) {
            conn.SendHead(200, sayLength ? static_cast<long long>(body.size()) : -1, {{"Content-Type", "audio/wav"}});
            conn.SendAll(body.data(), body.size());
        });
    }
    WriteSong("good", good);
    Serve();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(0.2);  // the browser we came back to has listed its songs
        log_->lines.clear();
        UseSongs({c.name, "good"});
        ASSERT_TRUE(Open(c.name));
        ASSERT_TRUE(WaitLog("Error playing music: ", 20));
        EXPECT_TRUE(WaitLog("Done", 5));
        const auto line = std::find_if(log_->lines.begin(), log_->lines.end(),
                                       [](const std::string& l) { return l.starts_with("Error playing music: "); });
        ASSERT_NE(line, log_->lines.end());
        EXPECT_NE(line->find(c.reason), std::string::npos) << *line;
        EXPECT_FALSE(Source()->isPlaying());
        // Play with nothing to play: the button keeps showing play.
        ASSERT_TRUE(Tap("PlayButton"));
        EXPECT_EQ(Player()->playButton->sprite, Player()->playSprite);
        // A clip reserved for a gigabyte would show as a ready clip of that length.
        if (Source()->clip()) {
            EXPECT_LT(Source()->clip()->length(), 60.0f);
        }
        ASSERT_TRUE(Tap("NextButton"));
        EXPECT_TRUE(WaitPlaying("good"));
        EXPECT_EQ(Player()->listIndex, 1);
        ASSERT_TRUE(Tap("BackButton"));
        EXPECT_TRUE(PumpUntil([] { return SceneManager::GetActiveScene().name() == "MusicBrowser"; }, 10));
    }
}

// Next on the last song and the automatic move 0.5 s before its end load the first; previous
// on the first loads the last. Only next reports the listening.
TEST_F(MusicAppTest, NextAndPreviousWrapRoundTheList) {
    WriteSong("one", musictest::ToneWav(5.0));
    WriteSong("two", musictest::ToneWav(5.0));
    WriteSong("three", musictest::ToneWav(1.5));
    Serve();
    UseSongs({"one", "two", "three"});

    ASSERT_TRUE(Open("one"));
    ASSERT_TRUE(WaitPlaying("one"));
    EXPECT_EQ(Player()->listIndex, 0);
    ASSERT_TRUE(Tap("PreviousButton"));
    EXPECT_TRUE(WaitPlaying("three"));
    EXPECT_EQ(Player()->listIndex, 2);
    EXPECT_TRUE(log_->Contains("musicPath: " + SongKey("three")));

    // "three" lasts 1.5 s: at 1.0 s the first song starts loading, while "three" still plays.
    float playedAt = -1;
    ASSERT_TRUE(PumpUntil([&] {
        if (Player()->listIndex == 0) return true;
        if (Source()->isPlaying()) playedAt = Source()->time();
        return false;
    }));
    EXPECT_GE(playedAt, 0.95f);
    EXPECT_LT(playedAt, 1.05f);
    EXPECT_TRUE(WaitPlaying("one"));

    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_TRUE(WaitPlaying("two"));
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_TRUE(WaitPlaying("three"));
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_TRUE(WaitPlaying("one"));
    EXPECT_EQ(Player()->listIndex, 0);
}

// A song not in the list: next plays the first, previous the last.
TEST_F(MusicAppTest, ASongNotInTheListMovesToTheEnds) {
    WriteSong("one", musictest::ToneWav(3.0));
    WriteSong("two", musictest::ToneWav(3.0));
    WriteSong("stray", musictest::ToneWav(3.0));
    Serve();
    for (const bool next : {true, false}) {
        SCOPED_TRACE(next ? "next" : "previous");
        UseSongs({"one", "two"});
        ASSERT_TRUE(Open("stray"));
        EXPECT_EQ(Player()->listIndex, -1);
        ASSERT_TRUE(WaitPlaying("stray"));
        ASSERT_TRUE(Tap(next ? "NextButton" : "PreviousButton"));
        EXPECT_TRUE(WaitPlaying(next ? "one" : "two"));
    }
}

// The title of the current language from each description announced, without its marker; the
// last entry that holds the marker stays; the shared title is left alone.
TEST_F(MusicAppTest, TitleFollowsTheLanguageOfTheDescription) {
    WriteSong("one", musictest::ToneWav(3.0));
    Serve();
    UseSongs({"one"});
    struct Case {
        SystemLanguage language;
        const char* shown;
    };
    for (const Case& c : {Case{SystemLanguage::English, "Sunny day"}, Case{SystemLanguage::Swedish, "Solig dag"},
                          Case{SystemLanguage::German, "Sonniger Tag"}, Case{SystemLanguage::French, "one"}}) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(Open("one"));
        EXPECT_EQ(TitleShown(), "one");
        app::Localizer::instance()->currentLanguage = c.language;
        app::EventHandler::OnDescriptionDowloaded({"title_swe:Solig dag", "title_en:Sunny title_en:day", "title_ge:Sonnig",
                                                   "title_ge:Sonniger Tag", "brand:x"});
        EXPECT_EQ(TitleShown(), c.shown);
        EXPECT_EQ(app::DataManager::title, "one");
    }
}

// Two presses of the style button come back to the first style and its sprite; each style's
// bars are the ones collected.
TEST_F(MusicAppTest, StyleButtonSwitchesBetweenTheTwoStyles) {
    WriteSong("one", musictest::ToneWav(3.0));
    Serve();
    UseSongs({"one"});
    MusicPlayer* player = Open("one");
    ASSERT_TRUE(player);
    auto* selector = FindObjectOfType<app::WaveSelectionButton>();
    ASSERT_TRUE(selector);
    auto sprite = [&] { return selector->button->GetComponent<ui::Image>()->sprite; };
    auto barsOf = [](const char* panel) {
        int n = 0;
        for (app::SoundWaveVisualizer* bar : FindObjectsOfType<app::SoundWaveVisualizer>(true))
            n += bar->transform()->parent()->gameObject()->name() == panel;
        return n;
    };
    ASSERT_EQ(player->waveTypes.size(), 2u);
    EXPECT_EQ(sprite(), selector->buttonSprites[0]);
    EXPECT_EQ(player->allBars.size(), static_cast<size_t>(barsOf("WaveBars")));

    const std::vector<std::pair<int, const char*>> steps = {{1, "WaveMirror"}, {0, "WaveBars"}};
    for (const auto& [index, panel] : steps) {
        ASSERT_TRUE(Tap("WaveStyleButton"));
        EXPECT_EQ(player->wavesTypeIndex, index);
        EXPECT_EQ(sprite(), selector->buttonSprites[static_cast<size_t>(index)]);
        EXPECT_TRUE(player->waveTypes[static_cast<size_t>(index)]->activeSelf());
        EXPECT_FALSE(player->waveTypes[static_cast<size_t>(1 - index)]->activeSelf());
        EXPECT_EQ(player->allBars.size(), static_cast<size_t>(barsOf(panel)));
        EXPECT_EQ(player->waveNr.size(), player->allBars.size());
    }
    EXPECT_NE(barsOf("WaveBars"), barsOf("WaveMirror"));
}

// While music plays every bar stays between its min and its layout height and the bars move;
// paused, they keep their heights.
TEST_F(MusicAppTest, BarsStayWithinTheirBoundsAndStandWhilePaused) {
    WriteSong("one", musictest::ToneWav(6.0));
    Serve();
    UseSongs({"one"});
    MusicPlayer* player = Open("one");
    ASSERT_TRUE(player);
    for (const Ref<app::SoundWaveVisualizer>& bar : player->allBars) {
        EXPECT_FLOAT_EQ(bar->max, 1.0f);  // the layout height
        // A bar set up with a min of 0.2, standing where such a bar waits.
        bar->min = 0.2f;
        bar->transform()->SetLocalScale({1, 0.2f, 1});
    }
    ASSERT_TRUE(WaitPlaying("one"));
    float lowest = 10, highest = -10;
    std::vector<float> first;
    for (const auto& bar : player->allBars) first.push_back(bar->transform()->localScale().y);
    bool moved = false;
    for (int f = 0; f < 120; ++f) {
        Frame();
        for (size_t i = 0; i < player->allBars.size(); ++i) {
            const float y = player->allBars[i]->transform()->localScale().y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
            moved = moved || std::fabs(y - first[i]) > 0.01f;
        }
    }
    EXPECT_GE(lowest, 0.2f - 1e-5f);
    EXPECT_LE(highest, 1.0f + 1e-5f);
    EXPECT_TRUE(moved);

    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_FALSE(Source()->isPlaying());
    EXPECT_EQ(player->playButton->sprite, player->playSprite);
    std::vector<float> paused;
    for (const auto& bar : player->allBars) paused.push_back(bar->transform()->localScale().y);
    const float pausedAt = Source()->time();
    Seconds(1.0);
    for (size_t i = 0; i < player->allBars.size(); ++i)
        EXPECT_FLOAT_EQ(player->allBars[i]->transform()->localScale().y, paused[i]);

    // Play goes on from where it stood.
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_EQ(player->playButton->sprite, player->pauseSprite);
    EXPECT_NEAR(Source()->time(), pausedAt, 0.1f);
}

// Listening is reported as "music" under the shared title when the child leaves, once: a next
// followed at once by leaving adds no second count of the same seconds.
TEST_F(MusicAppTest, ListeningTimeIsReportedOnceWhenLeaving) {
    WriteSong("one", musictest::ToneWav(10.0));
    WriteSong("two", musictest::ToneWav(10.0));
    Serve();
    UseSongs({"one", "two"});
    ASSERT_TRUE(Open("one"));
    ASSERT_TRUE(WaitPlaying("one"));
    Seconds(3.2);
    ASSERT_TRUE(Tap("NextButton"));
    ASSERT_TRUE(Tap("BackButton"));
    ASSERT_TRUE(PumpUntil([] { return SceneManager::GetActiveScene().name() == "MusicBrowser"; }, 10));
    // Under whatever brand the tracker files it: the file key is the shared title.
    int64_t seconds = 0;
    for (const auto& [path, value] : Totals())
        if (path.find("/types/music/one/secondsSpent") != std::string::npos) seconds += value;
    EXPECT_GE(seconds, 3);
    EXPECT_LE(seconds, 4);
}

// A downloaded song plays from the private storage with the network gone.
TEST_F(MusicAppTest, ADownloadedSongPlaysOffline) {
    Serve();
    const std::filesystem::path file = data / "Downloaded" / "Music" / "kept.wav";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << musictest::ToneWav(3.0);
    Config::Global().Set("network.offline", "true");
    Loader()->songData = {app::SongData{0, file.string(), "Downloaded/Music/kept_thumb.jpg", {}}};
    keepSound = true;
    ASSERT_TRUE(OpenAddress("file://" + file.string(), "kept"));
    ASSERT_TRUE(WaitPlaying("kept"));
    audio.nullDevice()->TakeCaptured();
    Seconds(0.3);
    EXPECT_GT(MixPeak(), 0.2f);
    EXPECT_FALSE(log_->Contains("Error playing music: "));
}

namespace {

std::string Jpeg(uint8_t red) {
    auto picture = Texture2D::Create(Image(8, 8, Rgba8{red, 40, 40, 255}));
    auto bytes = picture->EncodeToJPG(90);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

// Moving to a streamed song shows its picture from the host and keeps it in the image cache; a
// picture the host does not have leaves the one shown.
TEST_F(MusicAppTest, NextShowsTheSongsPictureAndKeepsTheOldOneWhenItFails) {
    WriteSong("one", musictest::ToneWav(3.0));
    WriteSong("two", musictest::ToneWav(3.0));
    WriteSong("three", musictest::ToneWav(3.0));
    WriteStoreFile("Music/swedish/two_thumb.jpg", Jpeg(220));  // "three" has none
    Serve();
    UseSongs({"one", "two", "three"});
    MusicPlayer* player = Open("one");
    ASSERT_TRUE(player && player->songThumb);
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_TRUE(log_->Contains("IMAGE: " + base() + "Music/swedish/two_thumb.jpg"));
    ASSERT_TRUE(PumpUntil([&] { return player->songThumb->texture != nullptr; }, 10));
    const auto shown = player->songThumb->texture;
    EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(data / "Music" / "swedish" / "two_thumb.jpg"); }, 10));
    EXPECT_TRUE(WaitPlaying("two"));
    EXPECT_TRUE(WaitLog("NEW TITLE: two", 10));

    ASSERT_TRUE(Tap("NextButton"));
    ASSERT_TRUE(WaitPlaying("three"));
    Seconds(0.5);
    EXPECT_EQ(player->songThumb->texture, shown);
    EXPECT_TRUE(log_->Contains("404"));
}

// Songs in the downloads folder are walked from the disk: the file, its description beside it
// and its picture in the private storage.
TEST_F(MusicAppTest, DownloadedSongsAreWalkedFromTheDisk) {
    Serve();
    const std::filesystem::path folder = data / "Downloaded" / "Music";
    std::filesystem::create_directories(folder);
    for (const char* name : {"first", "second"}) {
        std::ofstream(folder / (std::string(name) + ".wav"), std::ios::binary) << musictest::ToneWav(3.0);
        std::ofstream(folder / (std::string(name) + "_desc.txt")) << SongDescription(std::string(name) + " kept");
    }
    std::ofstream(folder / "second_thumb.jpg", std::ios::binary) << Jpeg(200);
    Config::Global().Set("network.offline", "true");
    Loader()->songData = {app::SongData{0, (folder / "first.wav").string(), "Downloaded/Music/first_thumb.jpg", {}},
                          app::SongData{1, (folder / "second.wav").string(), "Downloaded/Music/second_thumb.jpg", {}}};
    MusicPlayer* player = OpenAddress("file://" + (folder / "first.wav").string(), "first");
    ASSERT_TRUE(player);
    ASSERT_TRUE(WaitPlaying("first"));
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_TRUE(WaitPlaying("second"));
    EXPECT_TRUE(log_->Contains("DOWNLOAD AUDIO: file://" + (folder / "second.wav").string()));
    EXPECT_TRUE(log_->Contains("ImagePath: Downloaded/Music/second_thumb.jpg"));
    EXPECT_TRUE(WaitLog("NEW TITLE: second kept", 10));
    EXPECT_TRUE(PumpUntil([&] { return player->songThumb->texture != nullptr; }, 10));
    EXPECT_FALSE(log_->Contains("Error playing music: "));
}

// The position: skipping moves it a tenth of a second, the slider follows the song and, let go
// after a drag, puts the song where it was left; the K key starts the song again.
TEST_F(MusicAppTest, PositionFollowsSkipsAndTheSlider) {
    WriteSong("one", musictest::ToneWav(8.0));
    Serve();
    UseSongs({"one"});
    MusicPlayer* player = Open("one");
    ASSERT_TRUE(player);
    ASSERT_TRUE(WaitPlaying("one"));
    Seconds(1.0);
    EXPECT_NEAR(player->scrubberSlider->value(), Source()->time(), 0.05f);
    EXPECT_FLOAT_EQ(player->scrubberSlider->maxValue(), player->totalLenght);
    EXPECT_EQ(player->timeDisplay->text(), "0:0" + std::to_string(static_cast<int>(Source()->time())));

    const float at = Source()->time();
    player->SkipForward();
    EXPECT_NEAR(Source()->time(), at + 0.1f, 0.02f);
    player->Rewind();
    player->Rewind();
    EXPECT_NEAR(Source()->time(), at - 0.1f, 0.02f);

    player->StartScrubbing();
    player->scrubberSlider->SetValue(5.5f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(player->scrubberSlider->value(), 5.5f);  // held by the finger, not moved
    player->StopScrubbing();
    EXPECT_FALSE(player->isScrubbing);
    EXPECT_NEAR(Source()->time(), 5.5f, 0.02f);

    Frame([] { Input::FeedKey(KeyCode::K, true); });
    Frame([] { Input::FeedKey(KeyCode::K, false); });
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_LT(Source()->time(), 0.2f);
}
