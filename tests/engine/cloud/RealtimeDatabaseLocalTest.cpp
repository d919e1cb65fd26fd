/*
 * Runs the file-backed database through its asynchronous interface: a test starts transactions on
 * references, pumps the polls until the tasks are done, then checks the task results and often the
 * file itself through ReadTree. The cases cover sums, a lock held by another connection, closing
 * with work still queued, refused paths and awkward names. The last part starts this same program
 * again as eight writers on one file, lets them go together through a pipe and checks that no
 * addition was lost.
 */
#include "engine/cloud/LocalRealtimeDatabase.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "engine/cloud/RealtimeDatabaseKeys.h"
#include "tests/engine/cloud/RealtimeDatabaseTestSupport.h"

extern char** environ;

namespace engine {
namespace {

using tumstest::rtdb::Add;
using tumstest::rtdb::AllDone;
using tumstest::rtdb::PumpUntil;
using Tasks = std::vector<std::shared_ptr<RealtimeDatabaseTask>>;

class RealtimeDatabaseLocal : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = dir_.path() / "usage.sqlite";
        db_ = LocalRealtimeDatabase::Create(file_);
    }
    void TearDown() override {
        // Closing comes first, so that the poll after it can still deliver what the closing
        // database finished.
        db_.reset();
        RealtimeDatabase::PollAll();
    }
    RealtimeDatabaseReference Day() { return db_->RootReference().Child("2024-3-7").Child("brands"); }
    // Gives nullopt for a path that holds nothing, which differs from a stored 0. The checks are
    // EXPECT because ASSERT only compiles in functions that return void.
    std::optional<int64_t> Read(const RealtimeDatabaseReference& ref) {
        auto task = ref.GetValue();
        EXPECT_TRUE(PumpUntil([&] { return task->isDone(); }));
        EXPECT_TRUE(task->ok()) << task->error();
        return task->value();
    }

    // Declared first and so destroyed last: the folder is removed after db_ has let go of the file
    // in it.
    tumstest::rtdb::TempDir dir_;
    std::filesystem::path file_;
    std::shared_ptr<LocalRealtimeDatabase> db_;
};

TEST_F(RealtimeDatabaseLocal, AReportAddsToTheFileAndTheBrandTotalWithoutWaiting) {
    const auto brand = Day().Child("tumsarna");
    const auto file = brand.Child("types").Child("video").Child("intro").Child("secondsSpent");
    const auto total = brand.Child("secondsSpent");
    // The second round proves that the value accumulates: both paths hold 95 after the first
    // report and 190 after the second.
    for (int report = 1; report <= 2; ++report) {
        Tasks tasks = {file.RunTransaction(Add(95)), total.RunTransaction(Add(95))};
        // Started one after the other; the frame that started them goes on at once.
        EXPECT_FALSE(tasks[0]->isDone());
        EXPECT_FALSE(tasks[1]->isDone());
        ASSERT_TRUE(PumpUntil([&] { return AllDone(tasks); }));
        for (const auto& t : tasks) {
            EXPECT_TRUE(t->ok()) << t->error();
            EXPECT_EQ(t->value(), 95 * report);
        }
    }
    EXPECT_EQ(Read(file), 190);
    EXPECT_EQ(Read(Day().Child("nobody").Child("secondsSpent")), std::nullopt);

    auto tree = LocalRealtimeDatabase::ReadTree(file_, Day().keys());
    ASSERT_TRUE(tree.ok()) << tree.error();
    // Only the two written paths appear: reading "nobody" above must not create an entry. The keys
    // are relative to Day(), so the day and "brands" are not part of them.
    ASSERT_EQ(tree->size(), 2u);
    EXPECT_EQ((*tree)[0].keys, (std::vector<std::string>{"tumsarna", "secondsSpent"}));
    EXPECT_EQ((*tree)[1].keys, (std::vector<std::string>{"tumsarna", "types", "video", "intro", "secondsSpent"}));
}

TEST_F(RealtimeDatabaseLocal, TheTransactionFunctionSeesNothingFirstThenTheStoredValue) {
    std::vector<std::optional<int64_t>> seen;
    const auto ref = Day().Child("games").Child("secondsSpent");
    // Ignores its argument and stores a negative number, so the second function shows that the
    // value comes back with its sign: -4 + 10 = 6.
    auto first = ref.RunTransaction([&](std::optional<int64_t> current) {
        seen.push_back(current);
        return int64_t{-4};
    });
    ASSERT_TRUE(PumpUntil([&] { return first->isDone(); }));
    auto second = ref.RunTransaction([&](std::optional<int64_t> current) {
        seen.push_back(current);
        return current.value_or(0) + 10;
    });
    int callbacks = 0;
    // Set before the first poll after the start, so the completion cannot slip by; the count below
    // then shows that it ran exactly once.
    second->SetOnComplete([&](const RealtimeDatabaseTask& t) {
        ++callbacks;
        EXPECT_EQ(t.value(), 6);
    });
    ASSERT_TRUE(PumpUntil([&] { return second->isDone(); }));
    // Two entries mean each function ran once. The first saw nullopt and not 0, so a path without
    // a value can be told from a zero.
    EXPECT_EQ(seen, (std::vector<std::optional<int64_t>>{std::nullopt, -4}));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(RealtimeDatabaseLocal, ALockHeldElsewhereNeverStallsTheFrameLoop) {
    const auto ref = Day().Child("hubbe").Child("secondsSpent");
    // Creates the file, the table and a row holding 1; the UPDATE from the other connection needs
    // all three.
    auto warm = ref.RunTransaction(Add(1));
    ASSERT_TRUE(PumpUntil([&] { return warm->isDone() && warm->ok(); }));

    // Another app process is in the middle of its write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock at once, and it stays held until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE totals SET value = value + 100", nullptr, nullptr, nullptr), SQLITE_OK);

    auto task = ref.RunTransaction(Add(1));
    for (int frame = 0; frame < 50; ++frame) tumstest::rtdb::PollDatabases();  // frames keep coming
    EXPECT_FALSE(task->isDone()) << "the write went past a lock it should have waited for";

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(PumpUntil([&] { return task->isDone(); }));
    EXPECT_TRUE(task->ok()) << task->error();
    // 1 from the warm-up, 100 from the other connection and 1 from this task. A sum based on the
    // value before the lock would give 2.
    EXPECT_EQ(task->value(), 102) << "the other process's write was read, not overwritten";
}

TEST_F(RealtimeDatabaseLocal, QueuedWorkIsWrittenWhenTheDatabaseCloses) {
    const auto ref = Day().Child("vintrup").Child("secondsSpent");
    Tasks tasks;
    for (int i = 0; i < 50; ++i) tasks.push_back(ref.RunTransaction(Add(2)));
    // The reset has to work off all fifty transactions, because the checks below allow just one
    // poll, and that poll only hands over the results.
    db_.reset();  // the app quitting right after its last report
    RealtimeDatabase::PollAll();
    ASSERT_TRUE(AllDone(tasks));
    for (const auto& t : tasks) EXPECT_TRUE(t->ok()) << t->error();
    auto tree = LocalRealtimeDatabase::ReadTree(file_, {});
    ASSERT_TRUE(tree.ok()) << tree.error();
    ASSERT_EQ(tree->size(), 1u);
    // 50 additions of 2, all on one path.
    EXPECT_EQ((*tree)[0].value, 100);

    // The reference outlives its database. Work started on it must still complete, with an error,
    // or a caller waiting for the task would hang.
    auto closed = ref.RunTransaction(Add(1));
    ASSERT_TRUE(PumpUntil([&] { return closed->isDone(); }));
    EXPECT_NE(closed->error().find("closed"), std::string::npos);
}

TEST_F(RealtimeDatabaseLocal, ANumberAndAFolderNeverShareAPath) {
    const auto brand = Day().Child("ruddelo");
    // Puts a number at "types", which makes the brand above it a folder and leaves no room for
    // children below it.
    auto leaf = brand.Child("types").RunTransaction(Add(5));
    ASSERT_TRUE(PumpUntil([&] { return leaf->isDone(); }));
    ASSERT_TRUE(leaf->ok());

    Tasks refused = {brand.RunTransaction(Add(1)),                            // a folder
                     brand.Child("types").Child("video").RunTransaction(Add(1)),  // below a number
                     brand.GetValue(),
                     db_->RootReference().RunTransaction(Add(1)),
                     brand.Child("").RunTransaction(Add(1))};
    ASSERT_TRUE(PumpUntil([&] { return AllDone(refused); }));
    // The last two cases are refused for the path itself: the root has no key to hold a number,
    // and an empty name is not a key.
    for (const auto& t : refused) EXPECT_FALSE(t->ok()) << t->path();
    EXPECT_EQ(Read(brand.Child("types")), 5);
    auto tree = LocalRealtimeDatabase::ReadTree(file_, {});
    ASSERT_TRUE(tree.ok());
    // Still the single number from the start: none of the refused writes left an entry behind.
    EXPECT_EQ(tree->size(), 1u);
}

TEST_F(RealtimeDatabaseLocal, HostileNamesStayInsideTheirOwnKey) {
    Tasks tasks;
    for (const auto& name : tumstest::rtdb::HostileNames()) {
        tasks.push_back(Day().Child(name).Child("secondsSpent").RunTransaction(Add(7)));
    }
    ASSERT_TRUE(PumpUntil([&] { return AllDone(tasks); }));
    for (const auto& t : tasks) EXPECT_TRUE(t->ok()) << t->path() << ": " << t->error();

    auto tree = LocalRealtimeDatabase::ReadTree(file_, {});
    ASSERT_TRUE(tree.ok()) << tree.error();
    // Every name is written once with 7, so two names on one key would show as a missing entry
    // here and as a value of 14 below.
    ASSERT_EQ(tree->size(), tumstest::rtdb::HostileNames().size()) << "two names landed on one key";
    std::set<std::string> names;
    for (const auto& entry : *tree) {
        // A slash that escaped from a name would add a level, so four keys mean the name stayed in
        // its own place.
        ASSERT_EQ(entry.keys.size(), 4u) << RealtimeDatabaseKeys::JoinPath(entry.keys);
        EXPECT_EQ(entry.keys[0], "2024-3-7");
        EXPECT_EQ(entry.keys[1], "brands");
        EXPECT_EQ(entry.keys[3], "secondsSpent");
        EXPECT_EQ(entry.value, 7);
        names.insert(RealtimeDatabaseKeys::DecodeKey(entry.keys[2]));
    }
    // begin and end may come from separate calls because HostileNames returns a reference to the
    // same static vector each time.
    EXPECT_EQ(names, std::set<std::string>(tumstest::rtdb::HostileNames().begin(), tumstest::rtdb::HostileNames().end()));
    // Nothing but the database and its journal appeared next to it.
    for (const auto& item : std::filesystem::directory_iterator(dir_.path())) {
        // rfind with position 0 is a starts-with test, so SQLite's side files, such as
        // usage.sqlite-wal, pass as well.
        EXPECT_EQ(item.path().filename().string().rfind("usage.sqlite", 0), 0u) << item.path();
    }
}

// ---- several processes sharing one file ----

// Runs only when the test below starts this program as one of its writers.
TEST(RealtimeDatabaseLocalChild, AddsOnesWhenStartedAsAWriter) {
    // This variable is the switch: in an ordinary run it is not set and the test skips itself.
    const char* file = std::getenv("TUMS_RTDB_CHILD_FILE");
    if (!file) GTEST_SKIP() << "only as a child of EightProcessesEndAtExactlyEightThousand";
    const int count = std::atoi(std::getenv("TUMS_RTDB_CHILD_COUNT"));
    // The descriptor number from the parent is valid here because a spawned process inherits open
    // descriptors under the same numbers.
    const int startFd = std::atoi(std::getenv("TUMS_RTDB_START_FD"));
    char byte;
    // Blocks until the last write end of the pipe is closed. Nobody writes to it; only the end of
    // file matters.
    while (::read(startFd, &byte, 1) > 0) {
    }  // end of file: every writer has been started
    ::close(startFd);

    auto db = LocalRealtimeDatabase::Create(file);
    const auto ref = db->RootReference().Child("2024-3-7").Child("brands").Child("tumsarna").Child("secondsSpent");
    Tasks tasks;
    for (int i = 0; i < count; ++i) tasks.push_back(ref.RunTransaction(Add(1)));
    // Allows 240 seconds instead of the default 60, since eight processes compete for one write
    // lock.
    ASSERT_TRUE(PumpUntil([&] { return AllDone(tasks); }, 240));
    int maxAttempts = 0;
    for (const auto& t : tasks) {
        ASSERT_TRUE(t->ok()) << t->error();
        maxAttempts = std::max(maxAttempts, t->attempts());
    }
    // The parent searches the log for this exact text and reads the number after it, so both
    // places must change together.
    std::cout << "most attempts of one transaction: " << maxAttempts << "\n";
}

TEST(RealtimeDatabaseLocalProcesses, EightProcessesEndAtExactlyEightThousand) {
    constexpr int kProcesses = 8;
    constexpr int kAddsEach = 1000;
    tumstest::rtdb::TempDir dir;
    const auto file = dir.path() / "usage.sqlite";

    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    // Complete this list before taking pointers into it: adding a string later could move the
    // others and leave envp pointing at freed memory.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("TUMS_RTDB_CHILD_FILE=" + file.string());
    env.push_back("TUMS_RTDB_CHILD_COUNT=" + std::to_string(kAddsEach));
    env.push_back("TUMS_RTDB_START_FD=" + std::to_string(start[0]));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The writers are this very test binary, found through Linux's /proc, with a filter that
    // selects only the writer test.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=RealtimeDatabaseLocalChild.*";
    char* argv[] = {self.data(), filter.data(), nullptr};

    std::vector<pid_t> children;
    std::vector<std::filesystem::path> logs;
    for (int i = 0; i < kProcesses; ++i) {
        logs.push_back(dir.path() / ("writer-" + std::to_string(i) + ".log"));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Without this each writer would hold its own copy of the write end and never see the end
        // of file it waits for.
        posix_spawn_file_actions_addclose(&actions, start[1]);
        posix_spawn_file_actions_addopen(&actions, 1, logs.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Has to follow the open: it points standard error at whatever descriptor 1 is by then,
        // which is the log.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(rc, 0);
        children.push_back(pid);
    }
    const auto began = std::chrono::steady_clock::now();
    ::close(start[0]);
    ::close(start[1]);  // go

    int mostAttempts = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        std::ifstream log(logs[i]);
        std::stringstream text;
        text << log.rdbuf();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << i << ":\n" << text.str();
        // A clean exit is not enough: a writer that skipped or matched no test also exits with 0,
        // having added nothing.
        EXPECT_NE(text.str().find("[  PASSED  ] 1 test"), std::string::npos) << text.str();
        const std::string marker = "most attempts of one transaction: ";
        if (const size_t at = text.str().find(marker); at != std::string::npos) {
            mostAttempts = std::max(mostAttempts, std::atoi(text.str().c_str() + at + marker.size()));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << kProcesses * kAddsEach << " transactions from " << kProcesses << " processes in " << seconds
              << " s; most lock attempts of one transaction: " << mostAttempts << "\n";

    auto tree = LocalRealtimeDatabase::ReadTree(file, {});
    ASSERT_TRUE(tree.ok()) << tree.error();
    ASSERT_EQ(tree->size(), 1u);
    // 8 * 1000 = 8000. One lost update in any process would leave the total lower.
    EXPECT_EQ((*tree)[0].value, kProcesses * kAddsEach);
}

}  // namespace
}  // namespace engine
