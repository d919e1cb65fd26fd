/*
 * Chooses between the local and the hosted backend, holds the default instance and carries
 * completions to the main thread. Any thread may add work to one mutex-guarded queue; PollAll
 * takes the whole batch and runs it in posting order. The default slot has no lock, so it relies
 * on main-thread use.
 */
#include "engine/cloud/RealtimeDatabase.h"

#include <deque>
#include <mutex>

#include "engine/cloud/FirebaseRealtimeDatabase.h"
#include "engine/cloud/LocalRealtimeDatabase.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct MainThreadQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
};

// Never destroyed: a local worker may still post while static objects are torn down.
MainThreadQueue& Queue() {
    static auto* queue = new MainThreadQueue();
    return *queue;
}

std::shared_ptr<RealtimeDatabase>& DefaultSlot() {
    static std::shared_ptr<RealtimeDatabase> database;
    return database;
}

}  // namespace

Result<std::shared_ptr<RealtimeDatabase>> RealtimeDatabase::Create(const RealtimeDatabaseSettings& settings) {
    if (settings.url.empty()) {
        const auto file = settings.localFile.empty() ? LocalRealtimeDatabase::DefaultFile() : settings.localFile;
        return std::shared_ptr<RealtimeDatabase>(LocalRealtimeDatabase::Create(file));
    }
    FirebaseRealtimeDatabase::Options options;
    options.url = settings.url;
    options.auth = settings.auth;
    auto hosted = FirebaseRealtimeDatabase::Create(std::move(options));
    if (!hosted) return Error{hosted.error()};
    return std::shared_ptr<RealtimeDatabase>(*hosted);
}

std::shared_ptr<RealtimeDatabase> RealtimeDatabase::DefaultInstance() {
    auto& slot = DefaultSlot();
    // An empty slot, at first use, after Shutdown or after a null was set, gets a new local
    // database here.
    if (!slot) {
        slot = LocalRealtimeDatabase::Create(LocalRealtimeDatabase::DefaultFile());
        Debug::Log("RealtimeDatabase: using the local database");
    }
    return slot;
}

void RealtimeDatabase::SetDefaultInstance(std::shared_ptr<RealtimeDatabase> database) {
    DefaultSlot() = std::move(database);
}

RealtimeDatabaseReference RealtimeDatabase::RootReference() { return {weak_from_this(), {}}; }

void RealtimeDatabase::PostToMainThread(std::function<void()> work) {
    auto& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.work.push_back(std::move(work));
}

void RealtimeDatabase::PollAll() {
    std::deque<std::function<void()>> due;
    {
        auto& queue = Queue();
        std::lock_guard lock(queue.mutex);
        // Swapped out so the work runs unlocked: a completion that posts more would otherwise lock
        // a mutex its own thread already holds. What it posts waits for the next call.
        due.swap(queue.work);
    }
    for (auto& work : due) work();
}

void RealtimeDatabase::Shutdown() {
    // The reset comes first so that completions posted while the database closes are still run by
    // PollAll.
    DefaultSlot().reset();
    PollAll();
}

}  // namespace engine
