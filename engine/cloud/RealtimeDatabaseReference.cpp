/*
 * Builds paths one encoded key at a time and starts transactions and reads on them. Child returns
 * a new reference and leaves its source unchanged; a failure travels inside the reference until an
 * operation reports it. RunTransaction and GetValue make their checks first, send refusals through
 * Refused, and otherwise pass a fresh task to the backend. Either way the caller gets a task,
 * never null.
 */
#include "engine/cloud/RealtimeDatabaseReference.h"

#include "engine/cloud/RealtimeDatabase.h"
#include "engine/cloud/RealtimeDatabaseKeys.h"
#include "engine/core/Log.h"

namespace engine {

RealtimeDatabaseReference::RealtimeDatabaseReference(std::weak_ptr<RealtimeDatabase> database,
                                                     std::vector<std::string> keys, std::string error)
    : database_(std::move(database)), keys_(std::move(keys)), error_(std::move(error)) {}

RealtimeDatabaseReference RealtimeDatabaseReference::Child(std::string_view name) const {
    // The first error stays, so the message names the step that failed rather than a later child.
    if (!error_.empty()) return *this;
    // With 32 keys already present another child is refused; the keys so far are kept, so path()
    // still shows where it happened.
    if (keys_.size() >= RealtimeDatabaseKeys::kMaxDepth) {
        return {database_, keys_,
                "a path deeper than " + std::to_string(RealtimeDatabaseKeys::kMaxDepth) + " keys under \"" + path() + "\""};
    }
    auto key = RealtimeDatabaseKeys::EncodeKey(name);
    if (!key) return {database_, keys_, key.error() + " (under \"" + path() + "\")"};
    auto keys = keys_;
    keys.push_back(std::move(*key));
    return {database_, std::move(keys)};
}

// The error is not carried over, so a failed reference can still lead back to a valid root.
RealtimeDatabaseReference RealtimeDatabaseReference::Root() const { return {database_, {}}; }

std::string RealtimeDatabaseReference::path() const { return RealtimeDatabaseKeys::JoinPath(keys_); }

std::string RealtimeDatabaseReference::name() const {
    return keys_.empty() ? std::string() : RealtimeDatabaseKeys::DecodeKey(keys_.back());
}

std::shared_ptr<RealtimeDatabaseTask> RealtimeDatabaseReference::Refused(
    std::string error, RealtimeDatabaseTask::CompleteCallback onComplete) const {
    auto task = std::make_shared<RealtimeDatabaseTask>(path());
    task->SetOnComplete(std::move(onComplete));
    Debug::LogWarning("RealtimeDatabase: refused \"" + path() + "\": " + error);
    // Delivered like any other outcome, so a caller's callback never runs inside its own call.
    RealtimeDatabase::PostToMainThread([task, error = std::move(error)] { task->Complete(Error{error}, 0); });
    return task;
}

std::shared_ptr<RealtimeDatabaseTask> RealtimeDatabaseReference::RunTransaction(
    TransactionFunction fn, RealtimeDatabaseTask::CompleteCallback onComplete) const {
    if (!error_.empty()) return Refused(error_, std::move(onComplete));
    if (!fn) return Refused("no transaction function", std::move(onComplete));
    if (keys_.empty()) return Refused("a transaction needs a path below the root", std::move(onComplete));
    // This strong reference keeps the database alive through StartTransaction, even if its last
    // other owner lets go meanwhile.
    auto database = database_.lock();
    if (!database) return Refused("the database is closed", std::move(onComplete));
    auto task = std::make_shared<RealtimeDatabaseTask>(path());
    // Set before the start, so the callback is in place whenever the backend completes the task.
    task->SetOnComplete(std::move(onComplete));
    database->StartTransaction(keys_, std::move(fn), task);
    return task;
}

std::shared_ptr<RealtimeDatabaseTask> RealtimeDatabaseReference::GetValue(
    RealtimeDatabaseTask::CompleteCallback onComplete) const {
    // The root is accepted here, unlike in RunTransaction: StartRead then receives an empty key
    // list.
    if (!error_.empty()) return Refused(error_, std::move(onComplete));
    auto database = database_.lock();
    if (!database) return Refused("the database is closed", std::move(onComplete));
    auto task = std::make_shared<RealtimeDatabaseTask>(path());
    task->SetOnComplete(std::move(onComplete));
    database->StartRead(keys_, task);
    return task;
}

}  // namespace engine
