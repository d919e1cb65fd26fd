#pragma once
// RealtimeDatabaseTask: the pending outcome of one transaction or read on a realtime-database
// path. Poll isDone(), await it in a routine (`co_await task;` — it has isDone()), or set an
// on-complete callback.
// Thread: main thread only. A task changes only on the main thread: inside
// WebRequestManager::Poll (hosted backend) or RealtimeDatabase::PollAll (local backend, and
// any failure known at once, such as a refused key). The callback runs once, there; set after
// the task is done it runs at once.
// Ownership: std::shared_ptr. The backend keeps its own reference until the task is done, so a
// caller may drop the task and the work still finishes (the app does not wait for its totals).
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace engine {

class RealtimeDatabaseTask {
public:
    using CompleteCallback = std::function<void(const RealtimeDatabaseTask&)>;

    explicit RealtimeDatabaseTask(std::string path) : path_(std::move(path)) { ++Running(); }
    ~RealtimeDatabaseTask() {
        if (!done_) --Running();
    }
    RealtimeDatabaseTask(const RealtimeDatabaseTask&) = delete;
    RealtimeDatabaseTask& operator=(const RealtimeDatabaseTask&) = delete;

    bool isDone() const { return done_; }
    // Done and succeeded (a transaction committed, a read answered).
    bool ok() const { return done_ && error_.empty(); }
    // Why it failed; never holds a secret. Empty while running and on success.
    const std::string& error() const { return error_; }
    // A transaction: the value it committed. A read: the value found (nullopt: nothing there).
    std::optional<int64_t> value() const { return value_; }
    // How many times a transaction read the value (more than 1 when another writer came first).
    int attempts() const { return attempts_; }
    // The encoded path ("2024-3-7/brands/tumsarna/secondsSpent"), for log lines.
    const std::string& path() const { return path_; }

    void SetOnComplete(CompleteCallback onComplete);

    // For the backends: the outcome, delivered on the main thread.
    void Complete(Result<std::optional<int64_t>> outcome, int attempts);

    // Tasks made and not yet done, so a scripted run can tell that database work is still on
    // its way. (Atomic: a task nobody completed may go on a backend's worker.)
    static int runningCount() { return Running().load(std::memory_order_relaxed); }

private:
    static std::atomic<int>& Running() {
        static std::atomic<int> count{0};
        return count;
    }
    std::string path_;
    bool done_ = false;
    std::string error_;
    std::optional<int64_t> value_;
    int attempts_ = 0;
    CompleteCallback onComplete_;
};

}  // namespace engine
