// The shared stopwatch and the report into a real local usage database file.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app/catalog/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/app/tracking/TrackingFixture.h"

using namespace app;
using namespace trackingtest;
using engine::RealtimeDatabaseKeys;

namespace {

// The day at which the fixture's clock stands, in the form used as the top key of the database.
constexpr const char* kDay = "2024-3-7";

// The path of the seconds for one file. A report adds the same seconds here and to BrandTotal, so
// two entries change each time.
std::string FileTotal(const std::string& brand, const std::string& type, const std::string& file) {
    return std::string(kDay) + "/brands/" + brand + "/types/" + type + "/" + file + "/secondsSpent";
}
std::string BrandTotal(const std::string& brand) { return std::string(kDay) + "/brands/" + brand + "/secondsSpent"; }

class Analytics : public TrackingTest {};

TEST_F(Analytics, NinetyFiveSecondsOfVideoThenPauseAddToTheFileAndTheBrandOfToday) {
    // An earlier video of the brand that day: the brand total grows, the new file starts at 95.
    DataManager::UpdateTimeSpent(5, "video", "tumsarna", "Tumsarna_Sang");
    // Lets both totals of the first video reach the database, so the next report adds to stored
    // values and not to an empty place.
    PumpUntilWritten();
    // Nothing hands this text to the report, which is expected to write its summary into it, so it
    // has to exist before SendEndAnalytics is called.
    auto* display = engine::GameObject::Create("UsageDisplay")->AddComponent<engine::ui::Text>();

    // The report below passes an empty brand, so the brand comes from this list. "Tumsarna"
    // becomes the key "tumsarna".
    DataManager::descriptionData = {"title_swe:Badet", "type:VIDEO", "brand:Tumsarna", "credits:x"};
    // The spaces around it, the scheme, the folders and the extension all have to go, which leaves
    // "Tumsarna_Bad" as the file key.
    DataManager::videoID = " file:///store/Videos/swedish/Tumsarna_Bad.mp4 ";
    DataManager::LogStartTime();  // playback starts
    Seconds(95);
    DataManager::SendEndAnalytics("video", DataManager::videoID, "");  // pause
    PumpUntilWritten();

    // The new file starts at 95 and the earlier one keeps its 5, while the brand they share holds
    // 5 + 95 = 100.
    EXPECT_EQ(Totals(), (std::map<std::string, int64_t>{{FileTotal("tumsarna", "video", "Tumsarna_Bad"), 95},
                                                        {FileTotal("tumsarna", "video", "Tumsarna_Sang"), 5},
                                                        {BrandTotal("tumsarna"), 100}}));
    // The same values through the database's own read.
    auto root = *DataManager::dataBaseReference;
    auto brandRead = root.Child(kDay).Child("brands").Child("tumsarna").Child("secondsSpent").GetValue();
    // The read is answered in a later frame, so its value counts only once isDone is true.
    ASSERT_TRUE(PumpUntil([&] { return brandRead->isDone(); }));
    EXPECT_EQ(brandRead->value(), 100);

    EXPECT_TRUE(log_->Contains("Initilize Analytics"));
    // The first write above took as many frames as the database needed, so the start is only
    // known to the minute; the interval is exact.
    EXPECT_TRUE(log_->Contains("LOG STARTTIME: 2024-03-07 12:0"));
    EXPECT_TRUE(log_->Contains("LOG ENDTIME : 2024-03-07 12:0"));
    EXPECT_TRUE(log_->Contains("LOG TIME INTERVAL: 95"));
    EXPECT_TRUE(log_->Contains("DataBaseReference: IS NOT NULL"));
    EXPECT_EQ(display->text(), "timespent: 95 type: video brand:tumsarna fileName:Tumsarna_Bad");
}

TEST_F(Analytics, TheDateKeyIsTheUtcDayWithoutLeadingZeros) {
    EXPECT_EQ(UsageClock::DateKey(UsageClock::Utc(2024, 3, 7, 0, 0, 0)), "2024-3-7");
    // The first and the last second of a day give the same key, so the key changes at midnight UTC
    // and not at some local hour.
    EXPECT_EQ(UsageClock::DateKey(UsageClock::Utc(2024, 3, 7, 23, 59, 59)), "2024-3-7");
    EXPECT_EQ(UsageClock::DateKey(UsageClock::Utc(2024, 12, 31, 23, 59, 59)), "2024-12-31");
    EXPECT_EQ(UsageClock::DateKey(UsageClock::Utc(2025, 1, 1)), "2025-1-1");

    // With the app's own clock (headless: the wall time of today plus the fixed steps).
    UsageClock::SetSource({});
    // The day is taken both before and after the report, because midnight may pass while the test
    // runs. Either one is then right.
    const std::string before = UsageClock::DateKey(std::chrono::system_clock::now());
    DataManager::LogStartTime();
    Seconds(3);
    DataManager::SendEndAnalytics("book", "Books/swedish/pc/Resan.zip", "tumsarna");
    PumpUntilWritten();
    const std::string after = UsageClock::DateKey(std::chrono::system_clock::now());
    auto totals = Totals();
    ASSERT_EQ(totals.size(), 2u);
    // The actual day is cut from the front of the first path, up to its first slash.
    const std::string day = totals.begin()->first.substr(0, totals.begin()->first.find('/'));
    EXPECT_TRUE(day == before || day == after) << day;
    // Month and day must begin with 1 to 9, so a key such as "2024-03-07" would not match.
    EXPECT_TRUE(std::regex_match(day, std::regex("[0-9]{4}-[1-9][0-9]?-[1-9][0-9]?"))) << day;
    EXPECT_EQ(totals[day + "/brands/tumsarna/types/book/Resan/secondsSpent"], 3);
}

TEST_F(Analytics, WithoutDescriptionASongGoesToNotAssigned) {
    DataManager::title = "Sommarvisan.wav";
    DataManager::LogStartTime();
    Seconds(12);
    // There is no description and the brand argument is empty, so "not_assigned" stands in for the
    // brand. The extension is cut from a song title just as from a path.
    DataManager::SendEndAnalytics("music", DataManager::title, "");
    PumpUntilWritten();
    EXPECT_EQ(Totals(), (std::map<std::string, int64_t>{{FileTotal("not_assigned", "music", "Sommarvisan"), 12},
                                                        {BrandTotal("not_assigned"), 12}}));
    EXPECT_TRUE(log_->Contains("Brand not assiged missing description data"));
}

TEST_F(Analytics, TwoReportsWithoutANewStartBothCountFromTheSameStart) {
    DataManager::LogStartTime();
    Seconds(10);
    DataManager::SendEndAnalytics("video", "Videos/swedish/Hopp.mp4", "tumsarna");
    Seconds(5);
    // A plain report leaves the start time in place. The second interval therefore runs from the
    // first start, 10 + 5 = 15, and the file gets 10 + 15 = 25 although only 15 seconds went by.
    DataManager::SendEndAnalytics("video", "Videos/swedish/Hopp.mp4", "tumsarna");
    PumpUntilWritten();
    EXPECT_TRUE(log_->Contains("LOG TIME INTERVAL: 10"));
    EXPECT_TRUE(log_->Contains("LOG TIME INTERVAL: 15"));
    EXPECT_EQ(Totals()[FileTotal("tumsarna", "video", "Hopp")], 25);
}

TEST_F(Analytics, TheOnceReportCountsEachStartOnlyOnce) {
    DataManager::LogStartTime();
    Seconds(10);
    EXPECT_TRUE(DataManager::SendEndAnalyticsOnce("video", "Hopp.mp4", "tumsarna"));  // paused by the child
    Seconds(5);
    // The first guarded report used up the start, so this one sends nothing and the 5 seconds in
    // between are not counted.
    EXPECT_FALSE(DataManager::SendEndAnalyticsOnce("video", "Hopp.mp4", "tumsarna"));  // then the app pauses
    DataManager::LogStartTime();                                                         // played again
    Seconds(3);
    EXPECT_TRUE(DataManager::SendEndAnalyticsOnce("video", "Hopp.mp4", "tumsarna"));
    // A plain report ends the stretch for the guarded one too.
    DataManager::LogStartTime();
    Seconds(2);
    DataManager::SendEndAnalytics("video", "Hopp.mp4", "tumsarna");
    // The plain report also marks the stretch as reported, so a guarded call after it returns
    // false.
    EXPECT_FALSE(DataManager::SendEndAnalyticsOnce("video", "Hopp.mp4", "tumsarna"));
    PumpUntilWritten();
    // The counted stretches are 10, 3 and 2 seconds. Neither refused call added anything.
    EXPECT_EQ(Totals()[FileTotal("tumsarna", "video", "Hopp")], 15);
    EXPECT_EQ(Totals()[BrandTotal("tumsarna")], 15);
}

// One key per file, whoever reports it and however its address is written; a stretch of under a
// second writes nothing at all.
TEST_F(Analytics, AFileHasOneKeyAndAStretchUnderASecondWritesNothing) {
    struct Case {
        const char* filename;
        double seconds;
    };
    const Case cases[] = {
        {"https://cdn.example/Videos/swedish/sea%20side.mp4", 2},  // the TV's request address
        {"https://cdn.example/Videos/swedish/sea side.mp4", 3},    // the video player's
        {"Videos/swedish/sea side.mp4", 1},
        {"https://cdn.example/Videos/swedish/f%C3%A5glar.mp4?X-Amz-Signature=abc", 1},
        {"https://cdn.example/Videos/swedish/quick.mp4", 0.5},  // quick taps on next
        {"https://cdn.example/Videos/swedish/quicker.mp4", 0.98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filename);
        DataManager::LogStartTime();
        Seconds(c.seconds);
        DataManager::SendEndAnalytics("tv", c.filename, "tumsarna");
    }
    PumpUntilWritten();
    EXPECT_EQ(Totals(), (std::map<std::string, int64_t>{{FileTotal("tumsarna", "tv", "sea side"), 6},
                                                        {FileTotal("tumsarna", "tv", "f\xC3\xA5glar"), 1},
                                                        {BrandTotal("tumsarna"), 7}}));
    EXPECT_EQ(log_->Count("Under a second, no usage written for tv"), 2);
}

TEST_F(Analytics, AReportWithoutAnyStartWritesNothing) {
    // Time passes, but no LogStartTime was called in this test, so there is nothing to measure
    // from. The plain and the guarded report both have to refuse.
    Seconds(4);
    DataManager::SendEndAnalytics("video", "Hopp.mp4", "tumsarna");
    EXPECT_FALSE(DataManager::SendEndAnalyticsOnce("video", "Hopp.mp4", "tumsarna"));
    PumpUntilWritten();
    EXPECT_TRUE(Totals().empty());
    EXPECT_TRUE(log_->Contains("SendEndAnalytics: no start time in this run"));
}

TEST_F(Analytics, OfflineLogsAndWritesNothing) {
    UsageDatabase::SetReachability({});  // the device's own check, forced offline as the setting does
    engine::Reachability::SetForcedOffline(true);
    DataManager::descriptionData = {"brand:Tumsarna"};
    DataManager::LogStartTime();
    Seconds(30);
    DataManager::SendEndAnalytics("video", "Hopp.mp4", "");
    DataManager::UpdateTimeSpent(7, "game", "games", "Snowman");
    // Nothing may even be queued, or the time would turn up later when the device is online again.
    EXPECT_EQ(UsageDatabase::PendingCount(), 0);
    // Gives any write that had slipped through the chance to reach the file, so that the empty
    // result below means something.
    database->Flush();
    Seconds(1);
    // One line for each of the two calls: the check covers a direct UpdateTimeSpent as well as a
    // report.
    EXPECT_EQ(log_->Count("Cant send analytics if offline"), 2);
    // The offline check comes first, so the database reference is not even looked at.
    EXPECT_FALSE(log_->Contains("DataBaseReference:"));
    EXPECT_TRUE(Totals().empty());
}

TEST_F(Analytics, AMissingTypeOrBrandStopsTheReport) {
    DataManager::LogStartTime();
    Seconds(2);
    DataManager::SendEndAnalytics("", "Hopp.mp4", "tumsarna");
    PumpUntilWritten();
    // The message gives the brand and then the type, so with an empty type it ends right after the
    // second colon.
    EXPECT_TRUE(log_->Contains("TYPE OR BRAND IS NULL: tumsarna: "));
    EXPECT_TRUE(Totals().empty());
}

TEST_F(Analytics, HostileBrandsStayInTheirOwnKey) {
    // These names hold characters with a meaning in paths or keys. "..%2F" already looks encoded,
    // which shows whether a percent sign in the name itself survives.
    const std::vector<std::string> brands = {"../x", "a/b", ".", "$", "#", "[", "]", "..%2F"};
    for (const auto& brand : brands) DataManager::UpdateTimeSpent(3, "video", brand, "Hopp");
    PumpUntilWritten();
    // Read straight from the file, because the separate keys of each entry are needed here and not
    // a joined path.
    auto tree = engine::LocalRealtimeDatabase::ReadTree(data / engine::LocalRealtimeDatabase::kFileName, {});
    ASSERT_TRUE(tree.ok()) << tree.error();
    // Every brand leaves two entries, its file total and its own total: 8 brands make 16.
    ASSERT_EQ(tree->size(), 2 * brands.size());
    std::set<std::string> found;
    for (const auto& entry : *tree) {
        // An ASSERT and not an EXPECT, since the checks below index into the keys.
        ASSERT_GE(entry.keys.size(), 4u);
        EXPECT_EQ(entry.keys[0], kDay);
        EXPECT_EQ(entry.keys[1], "brands");
        EXPECT_EQ(entry.value, 3);
        // The brand is exactly one key: the total sits right below it, or below types/video/Hopp.
        EXPECT_TRUE(entry.keys.size() == 4 || (entry.keys.size() == 7 && entry.keys[3] == "types" &&
                                               entry.keys[4] == "video" && entry.keys[5] == "Hopp"))
            << RealtimeDatabaseKeys::JoinPath(entry.keys);
        EXPECT_EQ(entry.keys.back(), "secondsSpent");
        // Brands are stored encoded. Decoding must give back exactly the names that went in, so
        // the set comparison after the loop also shows that no two brands fell together under one
        // key.
        found.insert(RealtimeDatabaseKeys::DecodeKey(entry.keys[2]));
    }
    EXPECT_EQ(found, std::set<std::string>(brands.begin(), brands.end()));
    // A file name is cut to its last part, so a path in it never becomes levels of keys.
    DataManager::LogStartTime();
    Seconds(1);
    DataManager::SendEndAnalytics("video", "../../etc/passwd.mp4", "tumsarna");
    PumpUntilWritten();
    EXPECT_EQ(Totals()[FileTotal("tumsarna", "video", "passwd")], 1);
}

TEST_F(Analytics, AFailedTransactionIsLoggedAndNotRetried) {
    // The brand's place holds a number, so neither total below it can be written.
    auto blocker = database->RootReference().Child(kDay).Child("brands").Child("tumsarna").RunTransaction([](auto) { return 1; });
    // The number must be in place before the report goes out; otherwise the totals might be
    // written first and nothing would fail.
    ASSERT_TRUE(PumpUntil([&] { return blocker->isDone(); }));
    DataManager::InitilizeAnalytics();
    DataManager::UpdateTimeSpent(9, "video", "tumsarna", "Hopp");
    PumpUntilWritten();
    // A report makes two transactions, one for the file and one for the brand. Each fails once,
    // and a retry would push the count above 2.
    EXPECT_EQ(log_->Count("UpdateTimeSpent: transaction failed at 2024-3-7/brands/tumsarna/"), 2);
    // The failed writes leave the number that stood there unchanged.
    EXPECT_EQ(Totals(), (std::map<std::string, int64_t>{{"2024-3-7/brands/tumsarna", 1}}));
}

TEST_F(Analytics, AZeroSumIsLoggedAndStillCommitted) {
    DataManager::InitilizeAnalytics();
    DataManager::UpdateTimeSpent(0, "game", "games", "Snowman");
    PumpUntilWritten();
    // The first report finds no totals and creates both at 0 without the message.
    EXPECT_FALSE(log_->Contains("MUTABLEDATA IS LESS THEN ZERO"));
    DataManager::UpdateTimeSpent(0, "game", "games", "Snowman");
    PumpUntilWritten();
    // Now a stored 0 plus 0 gives 0, and the message comes once for the file and once for the
    // brand. A sum of exactly zero is enough to cause it.
    EXPECT_EQ(log_->Count("MUTABLEDATA IS LESS THEN ZERO"), 2);
    EXPECT_EQ(Totals()[BrandTotal("games")], 0);
}

TEST_F(Analytics, AReplacedDatabaseIsTakenAgain) {
    DataManager::InitilizeAnalytics();
    auto second = engine::LocalRealtimeDatabase::Create(tmp.path / "second.sqlite");
    // The second database becomes the default before the first is dropped, so that the next
    // report, finding its old reference closed, has a new one to take.
    engine::RealtimeDatabase::SetDefaultInstance(second);
    database.reset();  // the first database is gone: its reference reads as closed
    DataManager::UpdateTimeSpent(4, "game", "games", "Snowman");
    PumpUntilWritten();
    EXPECT_TRUE(log_->Contains("DataBaseReference: IS NULL"));
    // The file is opened separately below, so the writes must have reached it first.
    second->Flush();
    auto tree = engine::LocalRealtimeDatabase::ReadTree(tmp.path / "second.sqlite", {"2024-3-7", "brands", "games"});
    ASSERT_TRUE(tree.ok()) << tree.error();
    // The read is narrowed to the brand "games" and finds its two totals, so the report went whole
    // into the second database.
    EXPECT_EQ(tree->size(), 2u);
}

}  // namespace
