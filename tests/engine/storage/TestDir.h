#pragma once
// A fresh directory under the system temp folder for one test, removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace engine::test {

struct TestDir {
    std::filesystem::path path;
    TestDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tums-test-XXXXXX").string();
        // Canonical, so comparisons with paths the code computed hold when TMPDIR is a link.
        if (::mkdtemp(pattern.data())) path = std::filesystem::canonical(pattern);
    }
    ~TestDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

}  // namespace engine::test
