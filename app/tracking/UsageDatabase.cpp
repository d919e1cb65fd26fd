/*
 * Picks the database for the run, answers whether the network is reachable, and keeps a list of
 * unfinished transactions so that quitting can wait for them. StartFromSettings installs the
 * default instance; Track fills the list during the run, and FinishPending drains it at the end by
 * running the polls itself. Finished tasks leave the list only when Track or PendingCount sweeps
 * it.
 */
#include "app/tracking/UsageDatabase.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/cloud/RealtimeDatabase.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequestManager.h"
#include "engine/platform/Config.h"

using namespace engine;

namespace app {

namespace {

std::function<bool()>& ReachabilityCheck() {
    static std::function<bool()> check;
    return check;
}

// Shared ownership keeps a task alive until a sweep sees it done, even if its caller lets go.
std::vector<std::shared_ptr<RealtimeDatabaseTask>>& Pending() {
    static std::vector<std::shared_ptr<RealtimeDatabaseTask>> tasks;
    return tasks;
}

void DropFinished() {
    std::erase_if(Pending(), [](const auto& task) { return !task || task->isDone(); });
}

}  // namespace

void UsageDatabase::StartFromSettings(const Config& config) {
    RealtimeDatabaseSettings settings;
    settings.url = config.GetString("database.url");
    settings.auth = config.GetString("database.auth");
    auto database = RealtimeDatabase::Create(settings);
    // With an empty URL a second try would repeat the same settings, so that case goes straight to
    // the final error.
    if (!database && !settings.url.empty()) {
        // Errors of Create name the address, never the secret.
        Debug::LogError("RealtimeDatabase: " + database.error() + "; usage totals go to the local database");
        settings.url.clear();
        database = RealtimeDatabase::Create(settings);
    }
    // Reached with no database only when the last attempt failed; no default instance is set then.
    if (!database) {
        Debug::LogError("RealtimeDatabase: " + database.error());
        return;
    }
    RealtimeDatabase::SetDefaultInstance(*database);
    Debug::Log(std::string("RealtimeDatabase: usage totals go to the ") + (*database)->backendName() + " database");
}

bool UsageDatabase::IsInternetReachable() {
    const auto& check = ReachabilityCheck();
    return check ? check() : Reachability::IsInternetReachable();
}

void UsageDatabase::SetReachability(std::function<bool()> reachable) { ReachabilityCheck() = std::move(reachable); }

void UsageDatabase::Track(const std::shared_ptr<RealtimeDatabaseTask>& task) {
    DropFinished();
    if (task && !task->isDone()) Pending().push_back(task);
}

int UsageDatabase::PendingCount() {
    DropFinished();
    return static_cast<int>(Pending().size());
}

bool UsageDatabase::FinishPending(double maxSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (PendingCount() > 0) {
        // Tested before polling: a limit of 0 with work pending warns and returns false at once,
        // while an empty list returns true whatever the limit.
        if (std::chrono::steady_clock::now() >= deadline) {
            Debug::LogWarning("UsageDatabase: " + std::to_string(PendingCount()) +
                              " usage transactions still running at the end of the run");
            return false;
        }
        WebRequestManager::Poll();
        RealtimeDatabase::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace app
