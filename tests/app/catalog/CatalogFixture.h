#pragma once
// A fresh private data directory (and preference store inside it) per test, removed afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/TempDir.h"

#include "app/catalog/DataManager.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"

namespace catalogtest {

namespace fs = std::filesystem;

using TempDir = tumstest::TempDir;

// Every folder below `root`, as relative paths.
inline std::set<std::string> FoldersUnder(const fs::path& root) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_directory()) out.insert(fs::relative(it->path(), root).string());
    return out;
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The private directory lives in `data` (a folder below the temp dir, so "../" escapes can be
// checked for without leaving the test's own space).
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = tmp.path / "data";
        fs::create_directories(data);
        engine::DataDirectory::Set(data);
        engine::PlayerPrefs::Open(data);
        app::DataManager::ResetFields();
        engine::Debug::SetQuiet(true);
    }
    void TearDown() override {
        engine::Debug::SetQuiet(false);
        engine::PlayerPrefs::Close();
        engine::DataDirectory::Reset();
        app::DataManager::ResetFields();
    }
    // Drops unsaved preference changes and reads the file again, as the next run would.
    void Reopen() { engine::PlayerPrefs::Open(data); }

    TempDir tmp;
    fs::path data;
};

}  // namespace catalogtest
