/*
 * Tests the saved settings, from typed reads and writes to recovery from a broken database file.
 * Values change in memory first and reach the file only through Save, so most tests save, reopen
 * the folder and look again. The store is one static object shared by the process, which is why
 * the fixture opens it before each test and closes it afterwards. Tests that touch the database
 * file directly close the store first.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TestDir.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(dir.path); }
    void TearDown() override { PlayerPrefs::Close(); }
    // Drops unsaved changes and reads the file again, as the next start of the app would.
    void Reopen() { PlayerPrefs::Open(dir.path); }

    test::TestDir dir;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripByTypeAndSurviveReopen) {
    // The length is given so that the zero byte in the middle and the b after it are kept.
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetInt("Volume", -7);
    PlayerPrefs::SetFloat("Level", 0.1f);
    PlayerPrefs::SetString("Name", "Tumsarna åäö");
    PlayerPrefs::SetString("Raw", withNul);
    PlayerPrefs::SetString("Empty", "");
    // The same checks run twice: first on the values just set, then on those read back, since each
    // pass ends with a save and a reopen.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
        EXPECT_EQ(PlayerPrefs::GetInt("Volume"), -7);
        // Compared exactly on purpose: the float must come back without any loss from being
        // stored.
        EXPECT_EQ(PlayerPrefs::GetFloat("Level"), 0.1f);
        EXPECT_EQ(PlayerPrefs::GetString("Name"), "Tumsarna åäö");
        EXPECT_EQ(PlayerPrefs::GetString("Raw"), withNul);
        EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
        // A stored empty string is a value, so the default must not replace it.
        EXPECT_EQ(PlayerPrefs::GetString("Empty", "d"), "");
        // Another type, or no key at all: the caller's default.
        EXPECT_EQ(PlayerPrefs::GetString("Volume", "def"), "def");
        EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 2.5f), 2.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("Level", 9), 9);
        EXPECT_EQ(PlayerPrefs::GetInt("Missing", 42), 42);
        EXPECT_EQ(PlayerPrefs::GetInt("Missing"), 0);
        EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen();
    }
}

TEST_F(PlayerPrefsTest, OnlySavedChangesReachTheFile) {
    PlayerPrefs::SetInt("saved", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("saved", 2);
    PlayerPrefs::SetInt("unsaved", 3);
    // The second value of saved and the new key were never saved, so opening again brings back 1
    // and forgets the other.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, DeleteKeyDeleteAllAndRetypingPersist) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never-there");
    // A key has one type at a time: writing a string replaces the integer, so GetInt falls back to
    // its default of -1 below.
    PlayerPrefs::SetString("b", "two");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "two");
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);

    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 5);  // set after DeleteAll in the same batch stays
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 5);
}

TEST_F(PlayerPrefsTest, SavedValueSurvivesKillNineRightAfterSave) {
    PlayerPrefs::Close();  // the child opens the file itself; never share a handle over fork
    pid_t child = ::fork();
    // A real process is killed, so no destructor or exit handler can write anything late. What the
    // parent finds afterwards must have been put in the file by Save itself.
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(dir.path);
        PlayerPrefs::SetInt("ScreenTime", 15);
        PlayerPrefs::SetString("XP_Notification", "campaign-7");
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("NotSaved", 1);
        ::raise(SIGKILL);
        ::_exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The signal number below has a meaning only if the child was ended by a signal. A normal exit
    // would mean that the kill never happened.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("ScreenTime"), 15);
    EXPECT_EQ(PlayerPrefs::GetString("XP_Notification"), "campaign-7");
    EXPECT_FALSE(PlayerPrefs::HasKey("NotSaved"));
}

// Finds databases that were moved aside. A journal moved along with its database has -wal in its
// name and is skipped, so each incident counts once.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
    auto all = FileSystem::ListFiles(dir, false, "prefs.sqlite.corrupt-*");
    std::vector<std::filesystem::path> out;
    for (auto& p : all.value_or({}))
        if (p.string().find("-wal") == std::string::npos) out.push_back(p);
    return out;
}

TEST_F(PlayerPrefsTest, GarbageFileIsMovedAsideAndTheStoreStartsEmpty) {
    PlayerPrefs::Close();
    std::string garbage;
    // A fixed sequence, so each run sees the same bytes: i = 0 gives 13 and i = 1 gives 7932 & 255
    // = 252. It does not begin with the SQLite file signature.
    for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
    ASSERT_TRUE(FileSystem::AtomicWrite(dir / "prefs.sqlite", garbage).ok());

    test::LogCapture log;
    PlayerPrefs::Open(dir.path);
    EXPECT_TRUE(log.Contains("PlayerPrefs:", "moved aside to prefs.sqlite.corrupt-"));
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));

    auto aside = AsideFiles(dir.path);
    ASSERT_EQ(aside.size(), 1u);
    // The moved file must hold the original bytes unchanged, so nothing is lost. The bound of 1
    // MiB is far above its 8192 bytes.
    EXPECT_EQ(FileSystem::ReadAll(aside[0], 1 << 20).value_or(""), garbage);

    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_F(PlayerPrefsTest, DamagedDatabaseIsMovedAside) {
    // A real database whose pages are overwritten past the header: it opens, but cannot be read.
    for (int i = 0; i < 2000; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();  // the last connection folds the journal into the file
    // A journal left beside the file could supply intact copies of the pages about to be damaged,
    // so the test is valid only without one.
    ASSERT_FALSE(FileSystem::Exists(dir / "prefs.sqlite-wal"));
    // Opening for both reading and writing keeps the existing content; output mode alone would
    // empty the file.
    std::fstream f(dir / "prefs.sqlite", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096);
    // Overwrites bytes 4096 to 36863. The 2000 values of 100 characters take up at least 200,000
    // bytes, so the damage lies well inside the file.
    std::string junk(8 * 4096, '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    f.close();

    test::LogCapture log;
    PlayerPrefs::Open(dir.path);
    EXPECT_TRUE(log.Contains("PlayerPrefs:", "moved aside"));
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    EXPECT_EQ(AsideFiles(dir.path).size(), 1u);
}

// Doesn't use the fixture, whose set-up would open a usable folder first.
TEST(PlayerPrefsNoDisk, WorksInMemoryWhenNoDatabaseCanBeMade) {
    test::TestDir dir;
    std::ofstream(dir / "file") << "x";
    test::LogCapture log;
    PlayerPrefs::Open(dir / "file");  // a file where the folder should be
    PlayerPrefs::SetInt("k", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 4);
    // Values can be set and read, but Save must report that they did not reach a disk.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("PlayerPrefs: cannot open"));
    PlayerPrefs::Open(dir.path);
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace engine
