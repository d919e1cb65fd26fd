#pragma once
// RealtimeDatabaseReference: a place in a realtime database — the root, or a path of keys
// reached with Child("2024-3-7").Child("brands").Child(brand)... Each Child is ONE key: a name
// holding '/' or '.' is encoded into a single key (RealtimeDatabaseKeys), never split, so a
// hostile brand or file name stays inside its own path.
// A key that cannot be encoded (empty, too long, path too deep) gives a reference that carries
// the error; its children carry it too, and every operation on it fails with that error.
// Thread: main thread only. Ownership: a small value; it knows its database weakly, and an
// operation after the database is gone fails with "the database is closed".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cloud/RealtimeDatabaseTask.h"

namespace engine {

class RealtimeDatabase;

class RealtimeDatabaseReference {
public:
    // Gets the value there (nullopt when there is none) and returns the value to store. May run
    // more than once (the hosted backend calls it again when another writer came first) and
    // off the main thread (the local backend calls it inside its write on its own thread), so
    // it must compute only from its argument; logging is fine.
    using TransactionFunction = std::function<int64_t(std::optional<int64_t> current)>;

    RealtimeDatabaseReference() = default;
    RealtimeDatabaseReference(std::weak_ptr<RealtimeDatabase> database, std::vector<std::string> keys,
                              std::string error = {});

    // True while the database lives and the path is valid.
    explicit operator bool() const { return error_.empty() && !database_.expired(); }
    const std::string& error() const { return error_; }

    RealtimeDatabaseReference Child(std::string_view name) const;
    RealtimeDatabaseReference Root() const;
    // The encoded keys from the root, and them joined with '/' ("" for the root).
    const std::vector<std::string>& keys() const { return keys_; }
    std::string path() const;
    // The last key, decoded ("" for the root).
    std::string name() const;

    // An atomic read-modify-write of the integer at this path. Returns at once; the frame loop
    // never waits for it.
    std::shared_ptr<RealtimeDatabaseTask> RunTransaction(TransactionFunction fn,
                                                         RealtimeDatabaseTask::CompleteCallback onComplete = {}) const;
    // A plain read of the integer here (tools and tests).
    std::shared_ptr<RealtimeDatabaseTask> GetValue(RealtimeDatabaseTask::CompleteCallback onComplete = {}) const;

private:
    std::shared_ptr<RealtimeDatabaseTask> Refused(std::string error, RealtimeDatabaseTask::CompleteCallback onComplete) const;

    std::weak_ptr<RealtimeDatabase> database_;
    std::vector<std::string> keys_;
    std::string error_;
};

}  // namespace engine
