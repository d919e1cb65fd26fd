// The run's usage database from the settings, and the reports of the pause at quit reaching a
// hosted database (the local fixture server of the REST interface) before the run ends.
#include "app/tracking/UsageDatabase.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/cloud/FirebaseRealtimeDatabase.h"
#include "engine/platform/Config.h"
#include "tests/app/tracking/TrackingFixture.h"
#include "tests/engine/cloud/RealtimeDatabaseFixtureServer.h"

using namespace app;
using namespace trackingtest;
using engine::Config;
using engine::RealtimeDatabase;

namespace {

// Checks which database backend UsageDatabase sets up from the settings, and how FinishPending
// ends a run. Settings go into the global Config, StartFromSettings turns them into the default
// database instance, and reports made through DataManager become pending transactions against it.
// FinishPending then either sees them all completed or returns false when its time is up. Config
// is shared by the whole process, so it is reset after each test.
class UsageDatabaseSetup : public TrackingTest {
protected:
    void TearDown() override {
        Config::Global().Reset();
        TrackingTest::TearDown();
    }
    std::string Backend() { return RealtimeDatabase::DefaultInstance()->backendName(); }
};

TEST_F(UsageDatabaseSetup, TheSettingsChooseTheBackendAndABadAddressFallsBackToTheLocalFile) {
    Config::Global().Reset();
    UsageDatabase::StartFromSettings(Config::Global());
    EXPECT_EQ(Backend(), "local");

    Config::Global().Set("database.url", "https://tums-usage.example.org");
    Config::Global().Set("database.auth", "s3cr3t-t0ken");
    UsageDatabase::StartFromSettings(Config::Global());
    EXPECT_EQ(Backend(), "firebase");

    // The token from the step above is still set here, so the log check at the end also covers the
    // path where the address is refused.
    Config::Global().Set("database.url", "ftp://tums-usage.example.org");
    UsageDatabase::StartFromSettings(Config::Global());
    EXPECT_EQ(Backend(), "local");
    EXPECT_TRUE(log_->Contains("usage totals go to the local database"));
    EXPECT_FALSE(log_->Contains("s3cr3t-t0ken"));
}

TEST_F(UsageDatabaseSetup, ReportsOfThePauseAtQuitAreWrittenBeforeTheRunEnds) {
    tumstest::rtdb::RealtimeDatabaseFixtureServer server;
    ASSERT_TRUE(server.ok());
    server.RequireToken("s3cr3t-t0ken");
    Config::Global().Set("database.url", server.Url());
    Config::Global().Set("database.auth", "s3cr3t-t0ken");
    UsageDatabase::StartFromSettings(Config::Global());
    ASSERT_EQ(Backend(), "firebase");

    DataManager::LogStartTime();
    // 42 s are 2520 frames at 60 a second; the stopwatch moves only with frames, so the total is
    // exactly 42.
    Seconds(42);
    // The program's end: the pause report, then no more frames.
    DataManager::SendEndAnalyticsOnce("book", "Books/swedish/pc/Resan.zip", "tumsarna");
    // One report makes two transactions, one for the brand's total and one for the item under its
    // type. No frame polls them from here on, so FinishPending has to complete them itself.
    EXPECT_EQ(UsageDatabase::PendingCount(), 2);
    ASSERT_TRUE(UsageDatabase::FinishPending(30));
    EXPECT_EQ(server.Value("2024-3-7/brands/tumsarna/secondsSpent"), "42");
    // The item's key is the bare file name: "Books/swedish/pc/Resan.zip" becomes "Resan".
    EXPECT_EQ(server.Value("2024-3-7/brands/tumsarna/types/book/Resan/secondsSpent"), "42");
    EXPECT_FALSE(log_->Contains("s3cr3t-t0ken"));
}

TEST_F(UsageDatabaseSetup, FinishingGivesUpAfterItsTime) {
    // A server that takes the connection and never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, so bind picks a free one; getsockname reads it back
    // for the URL.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The kernel completes connections into the backlog without an accept call, so the client
    // connects and then waits for an answer.
    ASSERT_EQ(::listen(listener, 8), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    Config::Global().Set("database.url", "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));
    UsageDatabase::StartFromSettings(Config::Global());

    DataManager::InitilizeAnalytics();
    DataManager::UpdateTimeSpent(5, "video", "tumsarna", "Hopp");
    EXPECT_FALSE(UsageDatabase::FinishPending(0.3));
    EXPECT_TRUE(log_->Contains("2 usage transactions still running at the end of the run"));
    // The server goes away: the transactions fail, are logged, and are not retried.
    ::close(listener);
    // True here means that nothing is pending any more, not that the totals were written.
    EXPECT_TRUE(UsageDatabase::FinishPending(30));
    // The brand total and the item's total both lie below this prefix, so one failure each gives
    // 2; a retry that failed would raise the count.
    EXPECT_EQ(log_->Count("UpdateTimeSpent: transaction failed at 2024-3-7/brands/tumsarna/"), 2);
}

}  // namespace
