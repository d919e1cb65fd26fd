/*
 * Checks how a key, meaning a relative path given as text, is turned into a path below a root
 * folder. Bad keys must be refused with an error instead of being repaired, and good ones must
 * come out unchanged under the root. Symbolic links are judged by where they lead, using real
 * links between two temp folders. The last test takes its root from the data folder.
 */
#include "engine/storage/SafePath.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/DataDirectory.h"
#include "tests/engine/storage/TestDir.h"

namespace engine {
namespace {

using std::string_literals::operator""s;

// Works on the text of the paths and follows no links. For root /r, /r/a/../../x normalises to /x,
// whose relative form ../x starts with a parent step and is rejected. The root itself gives a dot
// and is rejected too. Whole components are compared, so a name like ..hidden is fine.
bool StrictlyInside(const std::filesystem::path& p, const std::filesystem::path& root) {
    auto rel = p.lexically_normal().lexically_relative(root.lexically_normal());
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

TEST(SafePath, HostileKeysAreRefusedAndNeverLeaveTheRoot) {
    test::TestDir dir;
    // Entries with a zero byte need the s suffix, or the string would end there and the rest would
    // go untested. The long name is 256 + 4 = 260 bytes, while the good keys below include one of
    // exactly 255.
    const std::string hostile[] = {
        "",
        "/etc/passwd",
        "/",
        "..",
        ".",
        "../x",
        "a/../../x",
        "a/..",
        "a/../b",
        "a\\..\\..\\x",
        "..\\x",
        "C:\\Windows\\x",
        "a\0b"s,
        "a\0/../../x"s,
        std::string(5000, 'a'),
        std::string(256, 'n') + ".mp4",
        "a//b",
        "a/",
        "./a",
        "a/./b",
        "a\nb",
        "a\x7f",
    };
    for (const auto& key : hostile) {
        auto result = SafePath::Resolve(dir.path, key);
        // A refusal is the expected outcome. An accepted key is a failure in any case; the check
        // after it also tells whether the path left the root.
        if (!result) continue;
        ADD_FAILURE() << "accepted: " << key.substr(0, 40) << " -> " << result->string();
        EXPECT_TRUE(StrictlyInside(*result, dir.path));
    }
}

TEST(SafePath, GoodKeysResolveUnderTheRoot) {
    test::TestDir dir;
    const std::pair<std::string, std::string> good[] = {
        {"a.txt", "a.txt"},
        {"videos/swedish/Film 1.mp4", "videos/swedish/Film 1.mp4"},
        {"böcker/Läsa.zip", "böcker/Läsa.zip"},
        {"..hidden", "..hidden"},
        {"a..b/c...", "a..b/c..."},
        {std::string(255, 'n'), std::string(255, 'n')},
    };
    for (const auto& [key, expected] : good) {
        auto result = SafePath::Resolve(dir.path, key);
        ASSERT_TRUE(result.ok()) << key << ": " << result.error();
        EXPECT_EQ(*result, dir.path / expected);
    }
}

TEST(SafePath, RefusesToFollowALinkOutOfTheRoot) {
    test::TestDir outside, root;
    std::filesystem::create_directory(root / "real");
    std::filesystem::create_directory_symlink(outside.path, root / "out");
    std::filesystem::create_directory_symlink(root / "real", root / "in");
    // The target is never created, so the link can't be detected by looking at what it points to.
    // The chain below adds a second step to reach it.
    std::filesystem::create_symlink(outside / "file", root / "dangling");
    std::filesystem::create_symlink(root / "dangling", root / "chain");
    std::ofstream(outside / "there") << "x";
    std::filesystem::create_symlink(outside / "there", root / "filelink");
    // Climbs out of the root by a relative target, which relies on both temp folders having the
    // same parent.
    std::filesystem::create_symlink("../" + outside.path.filename().string(), root / "relative");

    EXPECT_FALSE(SafePath::Resolve(root.path, "out/x").ok());
    // The parts after the link don't exist yet; the link before them must still be noticed.
    EXPECT_FALSE(SafePath::Resolve(root.path, "out/new/deeper/x").ok());
    EXPECT_FALSE(SafePath::Resolve(root.path, "dangling").ok());
    EXPECT_FALSE(SafePath::Resolve(root.path, "chain").ok());
    EXPECT_FALSE(SafePath::Resolve(root.path, "filelink").ok());
    EXPECT_FALSE(SafePath::Resolve(root.path, "relative/x").ok());
    // Links as such are allowed: this one leads to a folder within the root.
    EXPECT_TRUE(SafePath::Resolve(root.path, "in/x").ok());
}

TEST(SafePath, UnderDataDirUsesTheChosenDirectory) {
    test::TestDir dir;
    DataDirectory::Set(dir / "data");
    auto result = SafePath::UnderDataDir("thumbs/a.jpg");
    // Reset comes before the checks because a failed ASSERT leaves the test at once, and later
    // tests would then see this folder.
    DataDirectory::Reset();
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(*result, dir.path / "data" / "thumbs" / "a.jpg");
    EXPECT_FALSE(SafePath::UnderDataDir("../escape").ok());
}

}  // namespace
}  // namespace engine
