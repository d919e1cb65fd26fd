/*
 * Runs the HTTP client of the realtime database against a fixture server that can hold reads,
 * reject writes or demand a token. Transactions read a value with its ETag and write it back
 * conditionally, and a 412 answer leads to another attempt. The tests compare what the tasks
 * report with what the server counted and stored. Nothing moves unless the polls are pumped, so
 * each test starts its work, pumps until it is done and then looks at the server.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/cloud/FirebaseRealtimeDatabase.h"
#include "engine/cloud/RealtimeDatabaseKeys.h"
#include "engine/core/Log.h"
#include "tests/engine/cloud/RealtimeDatabaseFixtureServer.h"
#include "tests/engine/cloud/RealtimeDatabaseTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using tumstest::rtdb::Add;
using tumstest::rtdb::AllDone;
using tumstest::rtdb::PumpUntil;
using Server = tumstest::rtdb::RealtimeDatabaseFixtureServer;
using Tasks = std::vector<std::shared_ptr<RealtimeDatabaseTask>>;

// The same path that Total() builds key by key, in the joined form the fixture server uses; the
// two must stay equal.
constexpr const char* kPath = "2024-3-7/brands/tumsarna/secondsSpent";

class RealtimeDatabaseRest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.ok()); }
    // Runs while server_ is still alive, because members are destroyed only after TearDown.
    void TearDown() override {
        WebRequestManager::Shutdown();
        RealtimeDatabase::PollAll();
    }

    std::shared_ptr<FirebaseRealtimeDatabase> Client(std::string auth = {}, std::string url = {}) {
        FirebaseRealtimeDatabase::Options options;
        // The default address ends in a slash, while the failure test passes the server's address
        // without one, so both forms are in use.
        options.url = url.empty() ? server_.Url() + "/" : url;
        options.auth = std::move(auth);
        options.timeoutSeconds = 20;
        auto db = FirebaseRealtimeDatabase::Create(std::move(options));
        EXPECT_TRUE(db.ok()) << db.error();
        return *db;
    }
    static RealtimeDatabaseReference Total(const std::shared_ptr<FirebaseRealtimeDatabase>& db) {
        return db->RootReference().Child("2024-3-7").Child("brands").Child("tumsarna").Child("secondsSpent");
    }

    Server server_;
};

// Each client adds 1 a hundred times, one transaction after the other, and both clients run
// in the same frames, so their reads and writes interleave and keep invalidating each other.
TEST_F(RealtimeDatabaseRest, TwoClientsAddingAHundredEachEndAtExactlyTwoHundred) {
    server_.HoldFirstReads(2);  // the first two reads meet at the server: both are in flight
    std::vector<std::shared_ptr<FirebaseRealtimeDatabase>> clients = {Client(), Client()};
    // The callbacks write to these by reference. They stay valid because the test pumps until each
    // client has finished its hundred.
    std::vector<int> finished(clients.size(), 0), failed(clients.size(), 0), attempts(clients.size(), 0);
    // A std::function captured by reference, so that the completion callback can start the next
    // round. Each client thus has one transaction in flight at a time.
    std::function<void(size_t)> next = [&](size_t c) {
        Total(clients[c]).RunTransaction(Add(1), [&, c](const RealtimeDatabaseTask& t) {
            failed[c] += !t.ok();
            attempts[c] += t.attempts();
            // Counts first and compares after, so the callback of the hundredth transaction starts
            // nothing more.
            if (++finished[c] < 100) next(c);
        });
    };
    next(0);
    next(1);
    ASSERT_TRUE(PumpUntil([&] { return finished[0] == 100 && finished[1] == 100; }));
    EXPECT_FALSE(server_.holdTimedOut()) << "the two clients did not have requests in flight together";
    EXPECT_EQ(failed, (std::vector<int>{0, 0}));
    EXPECT_EQ(server_.Value(kPath), "200");
    const int conflicts = server_.Count("PUT", 412);
    // Both first reads were held until they had met, so both clients saw the same ETag and one of
    // the first two writes must lose.
    EXPECT_GE(conflicts, 1);
    // A lost write is retried on the value and ETag the 412 carried: no extra read.
    EXPECT_EQ(server_.Count("GET"), 200);
    // One attempt is one PUT: 200 that succeeded plus one for each 412.
    EXPECT_EQ(attempts[0] + attempts[1], 200 + conflicts);
    for (const auto& seen : server_.Requests()) {
        if (seen.method == "PUT") {
            // A write without If-Match would replace whatever is there and could silently drop the
            // other client's addition.
            EXPECT_FALSE(seen.ifMatch.empty());
        }
    }
}

TEST_F(RealtimeDatabaseRest, TheTwoTransactionsOfAReportAreInFlightTogether) {
    // If the second transaction waited for the first, its read would never arrive and the hold
    // would time out.
    server_.HoldFirstReads(2);  // answered only once both reads have arrived
    auto db = Client();
    const auto brand = db->RootReference().Child("2024-3-7").Child("brands").Child("tumsarna");
    Tasks tasks = {brand.Child("types").Child("video").Child("intro").Child("secondsSpent").RunTransaction(Add(95)),
                   brand.Child("secondsSpent").RunTransaction(Add(95))};
    EXPECT_EQ(server_.Requests().size(), 0u) << "nothing is sent before the frame loop polls";
    ASSERT_TRUE(PumpUntil([&] { return AllDone(tasks); }));
    EXPECT_FALSE(server_.holdTimedOut());
    EXPECT_EQ(server_.Value("2024-3-7/brands/tumsarna/types/video/intro/secondsSpent"), "95");
    EXPECT_EQ(server_.Value(kPath), "95");
}

TEST_F(RealtimeDatabaseRest, TwentyWritersAtOnceAllCommitWithinTheirAttempts) {
    server_.HoldFirstReads(20);  // all twenty read the same value and ETag
    auto db = Client();
    Tasks tasks;
    for (int i = 0; i < 20; ++i) tasks.push_back(Total(db).RunTransaction(Add(3)));
    ASSERT_TRUE(PumpUntil([&] { return AllDone(tasks); }));
    std::multiset<int64_t> committed;
    for (const auto& t : tasks) {
        EXPECT_TRUE(t->ok()) << t->error();
        // Each round of competing writes lets one through, so even the unluckiest of twenty
        // writers needs no more than 20 attempts.
        EXPECT_LE(t->attempts(), 20);
        committed.insert(*t->value());
    }
    EXPECT_EQ(server_.Value(kPath), "60");
    EXPECT_EQ(committed.size(), 20u);
    EXPECT_EQ(*committed.rbegin(), 60);
    // The commits form the series 3, 6, up to 60. A repeated total would mean that two writers
    // built on the same value.
    EXPECT_EQ(std::set<int64_t>(committed.begin(), committed.end()).size(), 20u) << "two writers committed the same total";
    // With twenty equal ETags only one first write can win, so at least 19 are answered with 412.
    EXPECT_GE(server_.Count("PUT", 412), 19);
}

TEST_F(RealtimeDatabaseRest, AWriterThatKeepsLosingGivesUpAfterItsAttempts) {
    server_.AlwaysLoseWrites();
    auto db = Client();
    tumstest::LogRecorder log;
    auto task = Total(db).RunTransaction(Add(1));
    ASSERT_TRUE(PumpUntil([&] { return task->isDone(); }));
    EXPECT_FALSE(task->ok());
    EXPECT_EQ(task->attempts(), 25);
    EXPECT_EQ(server_.Count("PUT"), 25);
    // One read for 25 writes: each retry works on the value that came with the previous 412.
    EXPECT_EQ(server_.Count("GET"), 1);
    EXPECT_TRUE(log.Contains("gave up after 25 attempts"));
}

// One way to fail: how the server is set up, which token the client sends, the status the error
// must name and how many requests the transaction may cause. That is 1 when the read already fails
// and 2 when only the write does.
struct FailureCase {
    const char* name;
    std::function<void(Server&)> arrange;
    std::string clientToken;
    int status;
    int requests;  // what the server sees in all: one try, never again
};

TEST_F(RealtimeDatabaseRest, FailuresAreLoggedWithoutTheTokenAndNotRetried) {
    const std::string token = "s3cr3t-Tok/en+=";  // also checked in its percent-encoded form
    const std::vector<FailureCase> cases = {
        {"wrong token", [&](Server& s) { s.RequireToken(token); }, "n0t-the-Tok/en", 401, 1},
        {"no token", [&](Server& s) { s.RequireToken(token); }, "", 401, 1},
        {"read fails", [](Server& s) { s.FailReads(500); }, token, 500, 1},
        {"write fails", [](Server& s) { s.FailWrites(500); }, token, 500, 2},
        {"write refused", [&](Server& s) { s.RequireToken(token); s.FailWrites(401, R"({"error" : "Permission denied"})"); },
         token, 401, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server for each case, so request counts and failure settings do not carry over
        // from the one before.
        Server server;
        ASSERT_TRUE(server.ok());
        c.arrange(server);
        FirebaseRealtimeDatabase::Options options;
        options.url = server.Url();
        options.auth = c.clientToken;
        auto db = *FirebaseRealtimeDatabase::Create(options);
        tumstest::LogRecorder log;
        Tasks tasks = {Total(db).RunTransaction(Add(1)), Total(db).GetValue()};
        ASSERT_TRUE(PumpUntil([&] { return AllDone(tasks); }));
        // Only the transaction has to fail in every case; the plain read succeeds where the server
        // rejects writes alone.
        EXPECT_FALSE(tasks[0]->ok());
        EXPECT_NE(tasks[0]->error().find(std::to_string(c.status)), std::string::npos) << tasks[0]->error();
        // Gives a retry the chance to show itself before the requests are counted.
        for (int frame = 0; frame < 200; ++frame) tumstest::rtdb::PollDatabases();  // nothing comes back
        EXPECT_EQ(server.Count("GET") + server.Count("PUT"), c.requests + 1) << "the read adds one request";
        // "null" is the server's answer for a path without a value, so the failed transaction
        // stored nothing.
        EXPECT_EQ(server.Value(kPath), "null");

        // Looks for the raw token, its percent-encoded form and its first part alone, which would
        // also betray a shortened or differently escaped copy.
        const std::vector<std::string> secrets = {token, RealtimeDatabaseKeys::UrlQueryValue(token), "s3cr3t"};
        EXPECT_TRUE(log.Contains("RealtimeDatabase: transaction on \"" + std::string(kPath) + "\" failed"));
        for (const auto& line : log.lines) {
            for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        for (const auto& t : tasks) {
            for (const auto& secret : secrets) EXPECT_EQ(t->error().find(secret), std::string::npos) << t->error();
        }
        // The token did travel, in the address only.
        if (c.clientToken == token) {
            EXPECT_EQ(server.Requests().front().auth, token);
        }
        // Ends the requests before this round's server goes out of scope; the next round starts
        // again on the same manager.
        WebRequestManager::Shutdown();
    }
}

TEST_F(RealtimeDatabaseRest, AValueThatIsNotAnIntegerIsLeftAlone) {
    auto db = Client();
    // An object, a string, a fraction and a boolean: valid JSON, but adding to any of them would
    // destroy what is stored.
    const std::vector<std::string> stored = {R"({"secondsSpent" : 5})", R"("five")", "1.5", "true"};
    for (const auto& json : stored) {
        SCOPED_TRACE(json);
        server_.Put(kPath, json);
        auto task = Total(db).RunTransaction(Add(1));
        ASSERT_TRUE(PumpUntil([&] { return task->isDone(); }));
        EXPECT_FALSE(task->ok());
        EXPECT_EQ(server_.Value(kPath), json);
    }
    // The transactions stopped after reading. Values placed with server_.Put do not count as
    // requests.
    EXPECT_EQ(server_.Count("PUT"), 0);

    server_.Put(kPath, "41");
    auto read = Total(db).GetValue();
    ASSERT_TRUE(PumpUntil([&] { return read->isDone(); }));
    EXPECT_EQ(read->value(), 41);
}

TEST_F(RealtimeDatabaseRest, AnUnreachableServerFailsOnce) {
    auto db = Client("", "http://127.0.0.1:1");
    auto task = Total(db).RunTransaction(Add(1));
    ASSERT_TRUE(PumpUntil([&] { return task->isDone(); }));
    EXPECT_FALSE(task->ok());
    // A connection that cannot be made is final, unlike a 412: it is not tried again.
    EXPECT_EQ(task->attempts(), 1);
    EXPECT_FALSE(FirebaseRealtimeDatabase::Create({.url = "ftp://example.com"}).ok());
    // An address that already carries a query is refused at creation, as is a scheme other than
    // HTTP just above.
    EXPECT_FALSE(FirebaseRealtimeDatabase::Create({.url = "https://example.com/?auth=x"}).ok());
}

TEST_F(RealtimeDatabaseRest, HostileNamesStayInsideTheirOwnKey) {
    auto db = Client("tok");
    Tasks tasks;
    for (const auto& name : tumstest::rtdb::HostileNames()) {
        tasks.push_back(db->RootReference().Child("2024-3-7").Child("brands").Child(name).Child("secondsSpent").RunTransaction(Add(7)));
    }
    ASSERT_TRUE(PumpUntil([&] { return AllDone(tasks); }));
    for (const auto& t : tasks) EXPECT_TRUE(t->ok()) << t->path() << ": " << t->error();

    // The server answers 400 to a request it cannot parse, which a raw newline or NUL in the
    // address would cause.
    EXPECT_EQ(server_.Count("GET", 400) + server_.Count("PUT", 400), 0) << "a request broke";
    std::set<std::string> names;
    for (const auto& seen : server_.Requests()) {
        ASSERT_EQ(seen.keys.size(), 4u) << seen.target;
        EXPECT_EQ(seen.keys[0], "2024-3-7");
        EXPECT_EQ(seen.keys[3], "secondsSpent");
        // The name "x.json?auth=evil" would, if left unescaped, end the path early and bring its
        // own auth value.
        EXPECT_EQ(seen.auth, "tok") << "a name reached into the query: " << seen.target;
        names.insert(RealtimeDatabaseKeys::DecodeKey(seen.keys[2]));
    }
    EXPECT_EQ(names, std::set<std::string>(tumstest::rtdb::HostileNames().begin(), tumstest::rtdb::HostileNames().end()));
    // As many stored paths as names, so no two names were written to the same place.
    EXPECT_EQ(server_.Values().size(), tumstest::rtdb::HostileNames().size());
    for (const auto& [path, value] : server_.Values()) EXPECT_EQ(value, "7") << path;
    // The data looks as the local backend stores it: the same encoded keys.
    EXPECT_EQ(server_.Value("2024-3-7/brands/%2E%2E%2Fx/secondsSpent"), "7");
    EXPECT_EQ(server_.Value("2024-3-7/brands/a%2Fb/secondsSpent"), "7");
}

}  // namespace
}  // namespace engine
