/*
 * Registers itself as a log listener on construction and unregisters on destruction. The listener
 * appends under the mutex and the searches read under it, so lines may arrive from another thread
 * meanwhile.
 */
#pragma once
// Collects every log line written while it lives; optionally keeps standard error quiet.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

struct LogCapture {
    std::mutex mutex;
    std::vector<std::string> lines;
    int id;
    bool quiet;

    explicit LogCapture(bool quietStderr = true) : quiet(quietStderr) {
        // The listener holds a pointer to this object, so the object must stay in place until the
        // destructor removes it.
        id = Debug::AddListener([this](LogLevel, const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        });
        if (quiet) Debug::SetQuiet(true);
    }
    ~LogCapture() {
        Debug::RemoveListener(id);
        if (quiet) Debug::SetQuiet(false);
    }
    // A line holding all of the given pieces.
    bool Contains(std::string_view a, std::string_view b = "") {
        return Count(a, b) > 0;
    }
    // Counts lines, not occurrences. An empty b is found at position 0 of every string, so leaving
    // it out makes a the only condition.
    int Count(std::string_view a, std::string_view b = "") {
        std::lock_guard lock(mutex);
        int n = 0;
        for (auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) ++n;
        return n;
    }
    bool AnyContains(std::string_view piece) {
        std::lock_guard lock(mutex);
        for (auto& l : lines)
            if (l.find(piece) != std::string::npos) return true;
        return false;
    }
};

}  // namespace engine::test
