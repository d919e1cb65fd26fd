#pragma once
// RealtimeDatabase: a tree of integer totals reached by paths of keys, with transactions — the
// usage totals the app adds seconds to. Two backends behind one interface:
// - LocalRealtimeDatabase: a SQLite file in the private data directory (the embedded default);
// - FirebaseRealtimeDatabase: the hosted database over REST, when `database.url` is set.
// Both store the same encoded keys (RealtimeDatabaseKeys), so their data looks the same.
//
// The frame loop never waits for a database: operations return a RealtimeDatabaseTask at once.
// Hosted tasks advance inside WebRequestManager::Poll; local tasks and failures known at once are
// delivered by PollAll. The frame loop calls both once a frame.
// Thread: main thread only, except PostToMainThread.
// Ownership: std::shared_ptr; references know their database weakly. The default instance is
// held here until replaced or Shutdown.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/cloud/RealtimeDatabaseReference.h"
#include "engine/core/Result.h"

namespace engine {

struct RealtimeDatabaseSettings {
    std::string url;   // the hosted database's address; empty: the local database
    std::string auth;  // the hosted database's secret or token (never logged)
    std::filesystem::path localFile;  // empty: LocalRealtimeDatabase::DefaultFile()
};

class RealtimeDatabase : public std::enable_shared_from_this<RealtimeDatabase> {
public:
    virtual ~RealtimeDatabase() = default;
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;

    // The local database when settings.url is empty, else the hosted one (an error for an
    // address that is not http:// or https://).
    static Result<std::shared_ptr<RealtimeDatabase>> Create(const RealtimeDatabaseSettings& settings);

    // The app's database for the run: the one set last, else a local one in the data directory.
    static std::shared_ptr<RealtimeDatabase> DefaultInstance();
    static void SetDefaultInstance(std::shared_ptr<RealtimeDatabase> database);

    RealtimeDatabaseReference RootReference();
    // "local" or "firebase", for log lines.
    virtual const char* backendName() const = 0;

    // Runs the completions posted since the last call (main thread, once a frame).
    static void PollAll();
    // Any thread: queues `work` for the next PollAll.
    static void PostToMainThread(std::function<void()> work);
    // Drops the default instance (its local worker finishes what is queued) and runs what is
    // posted. For the end of the run and for tests.
    static void Shutdown();

protected:
    RealtimeDatabase() = default;

private:
    friend class RealtimeDatabaseReference;
    // `keys` are already encoded and within the limits; the task is completed on the main thread.
    virtual void StartTransaction(std::vector<std::string> keys, RealtimeDatabaseReference::TransactionFunction fn,
                                  std::shared_ptr<RealtimeDatabaseTask> task) = 0;
    virtual void StartRead(std::vector<std::string> keys, std::shared_ptr<RealtimeDatabaseTask> task) = 0;
};

}  // namespace engine
