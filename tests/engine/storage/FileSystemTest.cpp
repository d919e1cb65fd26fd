/*
 * Exercises the file helpers against real files in a fresh temp folder per test. Two small helpers
 * build a tree and read back the names in a folder, so tests can check for leftovers as well as
 * results. The calls under test return a result holding a value or an error; value_or supplies a
 * fallback that can't be mistaken for the expected answer.
 */
#include "engine/storage/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "tests/engine/storage/TestDir.h"

namespace engine {
namespace {

// Names directly inside the folder, without descending. Files and folders are both included, so a
// forgotten temporary would show up.
std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Makes parent folders as needed. The stream is a temporary that closes at the end of the
// statement, so the text is in the file when the function returns.
void Touch(const std::filesystem::path& p, const std::string& text = "x") {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST(FileSystem, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    test::TestDir dir;
    auto target = dir / "notice.txt";
    ASSERT_TRUE(FileSystem::AtomicWrite(target, std::string_view("first")).ok());
    ASSERT_TRUE(FileSystem::AtomicWrite(target, std::string("second, longer")).ok());
    EXPECT_EQ(FileSystem::ReadAll(target, 100).value_or("?"), "second, longer");
    std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    ASSERT_TRUE(FileSystem::AtomicWrite(target, bytes).ok());
    // The explicit length is needed because the first byte is zero, which would otherwise end the
    // literal at once.
    EXPECT_EQ(FileSystem::ReadAll(target, 100).value_or("?"), std::string("\0\1\2\xff", 4));
    EXPECT_EQ(Names(dir.path), std::set<std::string>{"notice.txt"});
}

TEST(FileSystem, FailedAtomicWriteLeavesNothingBehind) {
    test::TestDir dir;
    // Missing parent: nothing can be created.
    EXPECT_FALSE(FileSystem::AtomicWrite(dir / "missing/notice.txt", std::string_view("x")).ok());
    // The target is a non-empty folder: the rename fails after the temporary was written.
    Touch(dir / "taken/inner");
    // Replacing a folder that holds something can't succeed. The checks below make sure that the
    // temporary is removed again and the folder's content is untouched.
    auto result = FileSystem::AtomicWrite(dir / "taken", std::string_view("x"));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(Names(dir.path), std::set<std::string>{"taken"});
    EXPECT_EQ(Names(dir / "taken"), std::set<std::string>{"inner"});
}

TEST(FileSystem, ListFilesMatchesThePatternOnFileNames) {
    test::TestDir dir;
    Touch(dir / "a.mp4");
    Touch(dir / "b.txt");
    Touch(dir / "sub/c.mp4");
    Touch(dir / "sub/deeper/d.MP4");
    // Uses the same naming as the atomic write. The name must not match *.mp4, or half-written
    // files would be listed as finished ones.
    Touch(dir / FileSystem::TempPathBeside(dir / "e.mp4").filename().string());
    // A folder with a matching name: only files may be listed, so it must be missing from all the
    // results.
    std::filesystem::create_directory(dir / "folder.mp4");

    // Lists and turns the paths into ones relative to the test folder. On an error it records a
    // failure and returns an empty set.
    auto names = [&](bool recursive, std::string_view pattern) {
        auto listed = FileSystem::ListFiles(dir.path, recursive, pattern);
        EXPECT_TRUE(listed.ok()) << listed.error();
        std::set<std::string> out;
        for (auto& p : listed.value_or({})) out.insert(p.lexically_relative(dir.path).string());
        return out;
    };
    EXPECT_EQ(names(false, "*.mp4"), (std::set<std::string>{"a.mp4"}));
    // The pattern is held against the file name alone, so sub/c.mp4 matches without a slash in the
    // pattern. Case matters: d.MP4 appears only with the bracket pattern below.
    EXPECT_EQ(names(true, "*.mp4"), (std::set<std::string>{"a.mp4", "sub/c.mp4"}));
    EXPECT_EQ(names(true, "*.[mM][pP]4"), (std::set<std::string>{"a.mp4", "sub/c.mp4", "sub/deeper/d.MP4"}));
    EXPECT_EQ(names(false, "").size(), 3u);  // a.mp4, b.txt and the temporary
    EXPECT_FALSE(FileSystem::ListFiles(dir / "nope").ok());
}

TEST(FileSystem, DeletingWhatIsNotThereSucceeds) {
    test::TestDir dir;
    Touch(dir / "tree/a/b.txt");
    Touch(dir / "file.txt");
    EXPECT_TRUE(FileSystem::DeleteFile(dir / "file.txt").ok());
    EXPECT_FALSE(FileSystem::Exists(dir / "file.txt"));
    EXPECT_TRUE(FileSystem::DeleteFile(dir / "file.txt").ok());
    EXPECT_FALSE(FileSystem::DeleteFile(dir / "tree").ok());  // a folder is not a file
    EXPECT_TRUE(FileSystem::DeleteTree(dir / "tree").ok());
    EXPECT_FALSE(FileSystem::Exists(dir / "tree"));
    EXPECT_TRUE(FileSystem::DeleteTree(dir / "tree").ok());
    // The file system root and an empty path are refused outright, unlike a path that is merely
    // absent.
    EXPECT_FALSE(FileSystem::DeleteTree("/").ok());
    EXPECT_FALSE(FileSystem::DeleteTree("").ok());
}

TEST(FileSystem, SizeTimeAndFreeSpace) {
    test::TestDir dir;
    Touch(dir / "f.bin", std::string(1234, 'z'));
    EXPECT_EQ(FileSystem::FileSize(dir / "f.bin").value_or(0), 1234u);
    EXPECT_FALSE(FileSystem::FileSize(dir / "missing").ok());
    // A folder has no file size; asking for one is an error rather than zero.
    EXPECT_FALSE(FileSystem::FileSize(dir.path).ok());

    auto created = FileSystem::CreationTime(dir / "f.bin");
    ASSERT_TRUE(created.ok()) << created.error();
    auto age = std::chrono::system_clock::now() - *created;
    // The absolute value accepts a small difference in either direction, since file times and the
    // clock may not tick alike.
    EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(1));
    EXPECT_FALSE(FileSystem::CreationTime(dir / "missing").ok());

    auto free = FileSystem::FreeSpaceMiB(dir.path);
    ASSERT_TRUE(free.ok()) << free.error();
    EXPECT_GT(*free, 0u);
    // A folder not made yet (a download's destination) reports its volume's space.
    EXPECT_GT(FileSystem::FreeSpaceMiB(dir / "not/yet").value_or(0), 0u);
}

TEST(FileSystem, ReadAllHonoursItsBound) {
    test::TestDir dir;
    Touch(dir / "ten", "0123456789");
    EXPECT_EQ(FileSystem::ReadAll(dir / "ten", 10).value_or("?"), "0123456789");
    // The bound is inclusive: ten bytes pass with a bound of 10 and fail with 9. Too much content
    // is an error, not a shortened result.
    EXPECT_FALSE(FileSystem::ReadAll(dir / "ten", 9).ok());
    EXPECT_FALSE(FileSystem::ReadAll(dir / "missing", 9).ok());
    EXPECT_FALSE(FileSystem::ReadAll(dir.path, 9).ok());
    // Reports a size of 0 but holds more: the bound is on the bytes read.
    EXPECT_FALSE(FileSystem::ReadAll("/proc/self/status", 16).ok());
}

TEST(FileSystem, CreateDirectoriesMakesTheWholeChain) {
    test::TestDir dir;
    EXPECT_TRUE(FileSystem::CreateDirectories(dir / "a/b/c").ok());
    EXPECT_TRUE(FileSystem::IsDirectory(dir / "a/b/c"));
    // A chain that already exists counts as success, so callers needn't check first.
    EXPECT_TRUE(FileSystem::CreateDirectories(dir / "a/b/c").ok());
    Touch(dir / "plain");
    // Something exists at this path, but it is a file, so it can't pass for the folder; nor can it
    // be a parent in the next call.
    EXPECT_FALSE(FileSystem::CreateDirectories(dir / "plain").ok());
    EXPECT_FALSE(FileSystem::CreateDirectories(dir / "plain/sub").ok());
}

}  // namespace
}  // namespace engine
