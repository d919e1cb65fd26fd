#pragma once
// UsageDatabase: how the usage totals reach their database, around engine::RealtimeDatabase.
// - StartFromSettings: makes the run's default database from `database.url` / `database.auth`
//   (the hosted one when a URL is set, else the local SQLite file in the data directory). A URL
//   that cannot be used is logged and the local database takes over, so no total is dropped.
//   The secret is never logged.
// - IsInternetReachable: the check the tracker makes before it writes (engine::Reachability;
//   tests may replace it).
// - Track / PendingCount / FinishPending: the transactions still under way. At quit the app
//   pumps the database polls until they are done (bounded), so the reports the pause at quit
//   makes are written and not cut off by the shut-down of the network layer.
// Thread: main thread only.
#include <functional>
#include <memory>

#include "engine/cloud/RealtimeDatabaseTask.h"

namespace engine {
class Config;
}

namespace app {

class UsageDatabase {
public:
    static void StartFromSettings(const engine::Config& config);

    static bool IsInternetReachable();
    // An empty function restores engine::Reachability.
    static void SetReachability(std::function<bool()> reachable);

    // Counts `task` as pending until it completes.
    static void Track(const std::shared_ptr<engine::RealtimeDatabaseTask>& task);
    static int PendingCount();
    // Runs the database polls (web requests and posted completions) until nothing is pending or
    // `maxSeconds` of real time have passed; true when everything finished. Blocks: for the end
    // of the run, never the frame loop.
    static bool FinishPending(double maxSeconds);
};

}  // namespace app
