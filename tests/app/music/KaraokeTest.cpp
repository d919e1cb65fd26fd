// The lyrics reader and the karaoke line: reading line by line past bad entries, times as
// hours, minutes and seconds, nothing shown before the first line, the clock standing while not
// playing; and the line in the music player, its clock fed from the song.
#include <gtest/gtest.h>

#include <optional>

#include "app/music/Karaoke.h"
#include "app/music/KaraokeData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/app/music/MusicAppFixture.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using app::Karaoke;
using app::KaraokeData;

TEST(KaraokeDataTest, ReadsTimesAsHoursMinutesAndSeconds) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"0:0:12.5", 12.5},      {"0:0:0", 0.0},       {" 0 : 0 : 7.25 ", 7.25}, {"0:1:05", 65.0},
        {"1:2:3.5", 3723.5},     {"0:0:59.99", 59.99}, {"0:0:.5", 0.5},          {"0:0:5.", 5.0},
        {"0:0", std::nullopt},   {"0:0:1:2", std::nullopt}, {"0:0:-1", std::nullopt}, {"0:0:1,5", std::nullopt},
        {"0:0:1e3", std::nullopt}, {"a:0:1", std::nullopt}, {"0::1", std::nullopt}, {"0:0:1.2.3", std::nullopt},
        {"0:0:nan", std::nullopt}, {"", std::nullopt},  {"99999:0:0", std::nullopt}, {"0:0:+1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = KaraokeData::ParseTime(c.text);
        ASSERT_EQ(got.has_value(), c.seconds.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.seconds);
        }
    }
}

TEST(KaraokeDataTest, ReadsLineByLineSkippingBadEntries) {
    const auto parsed = KaraokeData::Parse(
        ";;0:0:1/0:0:2.5/First line;\n"
        "  ;\n"
        "0:0:3/0:0:4 missing a part;"
        "0:0:x/0:0:5/bad start;"
        "0:0:5/0:0:y/bad end;"
        "0:0:6/0:0:7/a/b;"
        "0:1:10/0:1:12.5/ Past a minute ;"
        "0:0:20/0:0:21/;"
        "0:0:30/0:0:31/no separator at the end");
    ASSERT_EQ(parsed.lines.size(), 4u);
    EXPECT_EQ(parsed.skipped, 4);
    EXPECT_DOUBLE_EQ(parsed.lines[0].startTime, 1.0);
    EXPECT_DOUBLE_EQ(parsed.lines[0].endTime, 2.5);
    EXPECT_EQ(parsed.lines[0].subTitle, "First line");
    EXPECT_DOUBLE_EQ(parsed.lines[1].startTime, 70.0);
    EXPECT_DOUBLE_EQ(parsed.lines[1].endTime, 72.5);
    EXPECT_EQ(parsed.lines[1].subTitle, "Past a minute");
    EXPECT_EQ(parsed.lines[2].subTitle, "");
    EXPECT_EQ(parsed.lines[3].subTitle, "no separator at the end");
    EXPECT_TRUE(KaraokeData::Parse("").lines.empty());
}

TEST(KaraokeDataTest, ReadsOnlyWhatItsBoundsAllow) {
    std::string text;
    for (size_t i = 0; i < KaraokeData::kMaxEntries + 50; ++i) text += "0:0:1/0:0:2/x;";
    EXPECT_EQ(KaraokeData::Parse(text).lines.size(), KaraokeData::kMaxEntries);
    const std::string huge(KaraokeData::kMaxTextBytes + 100, ';');
    EXPECT_TRUE(KaraokeData::Parse(huge + "0:0:1/0:0:2/beyond;").lines.empty());
}

class KaraokeLine : public tumstest::EngineTest {
protected:
    void SetUp() override {
        tumstest::EngineTest::SetUp();
        GameObject* go = GameObject::Create("Karaoke");
        karaoke = go->AddComponent<Karaoke>();
        karaoke->karaokeDisplay = GameObject::Create("Line")->AddComponent<ui::Text>();
        karaoke->timeDebug = GameObject::Create("Clock")->AddComponent<ui::Text>();
        karaoke->karaokeDataText = "0:0:1/0:0:2/One;0:0:2/0:0:2.5/Two;0:1:1/0:1:2/Three;";
        Step();
    }
    std::string Shown() const { return karaoke->karaokeDisplay->text(); }
    std::string Clock() const { return karaoke->timeDebug->text(); }
    void RunTo(double seconds) {
        while (karaoke->currentTime < seconds - 1e-9) Step();
    }
    Karaoke* karaoke = nullptr;
};

TEST_F(KaraokeLine, ShowsEachLineFromItsStartUntilTheNext) {
    ASSERT_EQ(karaoke->dataList.size(), 3u);
    karaoke->karaokeDisplay->SetText("before");
    karaoke->isPlaying = true;
    RunTo(0.9);
    EXPECT_EQ(Shown(), "before");  // nothing written before the first line
    EXPECT_EQ(Clock(), "00:00:00");
    RunTo(1.0);
    EXPECT_EQ(Shown(), "One");
    RunTo(2.45);
    EXPECT_EQ(Shown(), "Two");
    RunTo(30);
    EXPECT_EQ(Shown(), "Two");  // its end time does not clear it
    EXPECT_EQ(Clock(), "00:00:30");
    RunTo(61);
    EXPECT_EQ(Shown(), "Three");
    EXPECT_EQ(Clock(), "00:01:01");
}

TEST_F(KaraokeLine, TheClockStandsWhileNotPlaying) {
    karaoke->isPlaying = true;
    RunTo(1.5);
    karaoke->isPlaying = false;
    const double at = karaoke->currentTime;
    Step(120);
    EXPECT_DOUBLE_EQ(karaoke->currentTime, at);
    EXPECT_EQ(Shown(), "One");
    // Set from outside, it is taken up when the clock runs again.
    karaoke->currentTime = 2.2;
    karaoke->isPlaying = true;
    Step();
    EXPECT_EQ(Shown(), "Two");
}

TEST(KaraokeClock, FormatsTheTimeOfDay) {
    EXPECT_EQ(Karaoke::FormatClock(0), "00:00:00");
    EXPECT_EQ(Karaoke::FormatClock(59.9), "00:00:59");
    EXPECT_EQ(Karaoke::FormatClock(3723.4), "01:02:03");
    EXPECT_EQ(Karaoke::FormatClock(24 * 3600 + 5), "00:00:05");
    EXPECT_EQ(Karaoke::FormatClock(-3), "00:00:00");
}

// A song with a lyrics file beside it shows its lines in the player, in time with the song,
// also after a jump; a song without one shows no karaoke line.
using KaraokeInPlayer = musictest::MusicAppTest;

TEST_F(KaraokeInPlayer, LyricsFollowTheSongInThePlayer) {
    WriteSong("sung", musictest::ToneWav(8.0));
    WriteStoreFile("Music/swedish/sung_lyrics.txt", "0:0:0.5/0:0:2/Hej hopp;0:0:2/0:0:5/Nu sjunger vi;bad;");
    WriteSong("plain", musictest::ToneWav(8.0));
    Serve();
    UseSongs({"sung", "plain"});
    app::MusicPlayer* player = Open("sung");
    ASSERT_TRUE(player && player->karaoke);
    ASSERT_TRUE(WaitPlaying("sung"));
    ASSERT_TRUE(PumpUntil([&] { return player->karaoke->gameObject()->activeSelf(); }, 10));
    auto shown = [&] { return player->karaoke->karaokeDisplay->text(); };
    ASSERT_TRUE(PumpUntil([&] { return Source()->time() > 0.7f; }, 10));
    Frame();  // the line may have been switched on in the frame just run
    Frame();
    if (Source()->time() < 2.0f) {
        EXPECT_EQ(shown(), "Hej hopp");
    }
    player->JumpTo(3.0f);
    Frame();
    Frame();
    EXPECT_EQ(shown(), "Nu sjunger vi");
    EXPECT_NEAR(player->karaoke->currentTime, Source()->time(), 0.3);

    ASSERT_TRUE(Tap("PlayButton"));  // paused: the clock stands
    const double at = player->karaoke->currentTime;
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(player->karaoke->currentTime, at);

    ASSERT_TRUE(Tap("NextButton"));
    ASSERT_TRUE(WaitPlaying("plain"));
    Seconds(1.0);
    EXPECT_FALSE(player->karaoke->gameObject()->activeSelf());
    EXPECT_TRUE(player->karaoke->dataList.empty());
}
