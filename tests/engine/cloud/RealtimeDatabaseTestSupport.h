#pragma once
// Helpers of the realtime-database tests: a private temporary folder, and pumping the frame
// loop's two database polls until a condition holds (bounded by a generous deadline).
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/cloud/RealtimeDatabase.h"
#include "engine/net/WebRequestManager.h"

namespace tumstest::rtdb {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tums-rtdb-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One frame's worth of database work, as the frame loop does it.
inline void PollDatabases() {
    engine::WebRequestManager::Poll();
    engine::RealtimeDatabase::PollAll();
}

inline bool PumpUntil(const std::function<bool()>& done, double seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        PollDatabases();
        std::this_thread::yield();
    }
    return true;
}

inline bool AllDone(const std::vector<std::shared_ptr<engine::RealtimeDatabaseTask>>& tasks) {
    for (const auto& t : tasks)
        if (!t->isDone()) return false;
    return true;
}

// The transaction the usage totals use: add `seconds` to what is there.
inline engine::RealtimeDatabaseReference::TransactionFunction Add(int64_t seconds) {
    return [seconds](std::optional<int64_t> current) { return current.value_or(0) + seconds; };
}

}  // namespace tumstest::rtdb

namespace tumstest::rtdb {

// Brand and file names a hostile or careless description could carry. Each must land in
// exactly one key of its own, one level deep, and read back as itself.
inline const std::vector<std::string>& HostileNames() {
    static const std::vector<std::string> names = {
        "../x", "a/b", ".", "..", "$", "#", "[", "]", "/", "a/../../b", "%2F..%2F", "x.json?auth=evil",
        "line\nbreak", std::string("nul\0byte", 8), "Räven",
    };
    return names;
}

}  // namespace tumstest::rtdb
