/*
 * Checks how the app's data folder is chosen, made and replaced. The default is worked out from
 * environment variables, which a scope guard overrides and restores. The chosen folder is state
 * shared by the whole process, so tests that call Set also call Reset before they end.
 */
#include "engine/storage/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "tests/engine/storage/TestDir.h"

namespace engine {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may stop being
        // valid once the variable is changed. A variable that was unset leaves old_ empty, and the
        // destructor then unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, DefaultFollowsXdgDataHomeOnlyWhenAbsolute) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/var/xdg");
        EXPECT_EQ(DataDirectory::Default(), "/var/xdg/tumsapp");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/xdg");
        EXPECT_EQ(DataDirectory::Default(), "/home/someone/.local/share/tumsapp");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataDirectory::Default(), "/home/someone/.local/share/tumsapp");
    }
}

TEST(DataDirectory, GetCreatesAPrivateDirectoryAndRecreatesItWhenRemoved) {
    test::TestDir dir;
    DataDirectory::Set(dir / "deep/er/data");
    auto got = DataDirectory::Get();
    EXPECT_EQ(got, dir.path / "deep/er/data");
    struct stat st{};
    ASSERT_EQ(::stat(got.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask leaves only the permission bits: full access for the owner and none for group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::filesystem::remove_all(got);
    // Get has to make the folder on a later call too, not just the first time.
    EXPECT_TRUE(std::filesystem::is_directory(DataDirectory::Get()));
    DataDirectory::Reset();
}

TEST(DataDirectory, RelativeChoiceIsMadeAbsolute) {
    test::TestDir dir;
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    DataDirectory::Set("rel/data");
    // Going back before Get shows that the relative path was resolved when Set was called, not
    // when it was read.
    std::filesystem::current_path(old);
    EXPECT_EQ(DataDirectory::Get(), dir.path / "rel/data");
    DataDirectory::Reset();
}

}  // namespace
}  // namespace engine
