/*
 * Gives each test a running engine and a record of what it logs: the recorder registers a listener
 * that appends lines under a file-wide mutex, and unregisters it on destruction because the
 * callback holds its address.
 */
#include "tests/support/EngineFixture.h"

#include <mutex>

namespace tumstest {

namespace {
std::mutex logMutex;
}

LogRecorder::LogRecorder() {
    id_ = engine::Debug::AddListener([this](engine::LogLevel, const std::string& line) {
        std::lock_guard lock(logMutex);
        lines.push_back(line);
    });
}

LogRecorder::~LogRecorder() { engine::Debug::RemoveListener(id_); }

bool LogRecorder::Contains(const std::string& text) const { return Count(text) > 0; }

int LogRecorder::Count(const std::string& text) const {
    std::lock_guard lock(logMutex);
    int n = 0;
    for (auto& l : lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void EngineTest::SetUp() {
    // The recorder exists before the engine and outlives it in TearDown, so lines logged during
    // startup and shutdown are caught too.
    log_ = std::make_unique<LogRecorder>();
    engine::EngineOptions options;
    options.headless = true;
    options.seed = 1;
    engine_ = std::make_unique<engine::Engine>(options);
}

void EngineTest::TearDown() {
    engine_.reset();
    log_.reset();
}

}  // namespace tumstest
