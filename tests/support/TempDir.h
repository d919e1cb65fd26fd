#pragma once
// A fresh directory under the system temp folder for one test, removed afterwards. Canonical, so
// comparisons with paths the code computed hold when TMPDIR is a link.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace tumstest {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "tums-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path = std::filesystem::canonical(pattern);
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    std::filesystem::path path;
};

}  // namespace tumstest
