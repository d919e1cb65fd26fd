/*
 * Writes log lines to standard error and an optional file, then hands them to listeners. One mutex
 * guards the shared state, and listeners run after it is released, on the logging thread.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool quiet = false;
    int nextId = 1;
    std::map<int, Debug::Listener> listeners;
};

LogState& State() {
    // Built on first use, so logging already works during the initialisation of other static
    // objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    // The copy supplies the terminating zero that fprintf needs and a string_view lacks.
    std::string line(message);
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(State().mutex);
        auto& s = State();
        if (!s.quiet) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
            // Flushed per line so that the last lines survive a crash of the process.
            std::fflush(s.file);
        }
        // Listeners may add or remove listeners while running; one removed after this copy can
        // still receive the current line.
        listeners = s.listeners;
    }
    // Called outside the lock so that a listener may log.
    for (auto& [id, fn] : listeners) fn(level, line);
}

bool Debug::OpenFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    auto& s = State();
    // The previous file is closed even if the new one then fails to open, which leaves no log
    // file.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Debug::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

int Debug::AddListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().listeners[id] = std::move(listener);
    return id;
}

void Debug::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

void Debug::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

}  // namespace engine
