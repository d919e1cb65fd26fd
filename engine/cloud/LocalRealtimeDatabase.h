#pragma once
// LocalRealtimeDatabase: the realtime database as a SQLite file in the private data directory —
// the embedded default when no hosted database is configured.
// - One table of (path, value): the path is the encoded keys joined with '/', exactly the keys
//   the hosted database would hold; the value an integer. A path is either a number or a folder
//   of paths, never both: an operation that would mix them fails and changes nothing.
// - Each transaction is one atomic read-modify-write of one path: BEGIN IMMEDIATE (the write
//   lock first, so two writers never both read the old value), read, the caller's function,
//   write, COMMIT. Several processes may share the file: WAL journal, a busy time-out, and a
//   bounded retry when the lock stays taken. Commits are durable (synchronous=FULL).
// - The frame loop never waits: the file is opened and every operation runs on this database's
//   own worker thread, in the order started; outcomes reach the tasks through
//   RealtimeDatabase::PollAll. The transaction function runs on that worker thread.
// Thread: the public operations from the main thread; ReadTree from any thread.
// Ownership: std::shared_ptr; destruction finishes the queued work (so no total is lost when the
// app quits) and joins the worker; the outcomes are still delivered by the next PollAll.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/cloud/RealtimeDatabase.h"

struct sqlite3;

namespace engine {

class LocalRealtimeDatabase final : public RealtimeDatabase {
    struct Token {};

public:
    static constexpr const char* kFileName = "usage.sqlite";

    static std::shared_ptr<LocalRealtimeDatabase> Create(std::filesystem::path file);
    // DataDirectory::Get() / kFileName.
    static std::filesystem::path DefaultFile();

    LocalRealtimeDatabase(Token, std::filesystem::path file);
    ~LocalRealtimeDatabase() override;

    const char* backendName() const override { return "local"; }
    const std::filesystem::path& file() const { return file_; }

    // Blocks until everything started so far is written (tests; a tool about to read).
    void Flush();

    // One stored value: its encoded keys below the path that was read, and the number.
    struct Entry {
        std::vector<std::string> keys;
        int64_t value = 0;
    };
    // Every value at or below `under` (encoded keys), read on the caller's thread through a
    // read-only connection, ordered by path. Blocks: for tools and tests, not the frame loop.
    static Result<std::vector<Entry>> ReadTree(const std::filesystem::path& file, const std::vector<std::string>& under);

private:
    void StartTransaction(std::vector<std::string> keys, RealtimeDatabaseReference::TransactionFunction fn,
                          std::shared_ptr<RealtimeDatabaseTask> task) override;
    void StartRead(std::vector<std::string> keys, std::shared_ptr<RealtimeDatabaseTask> task) override;

    using Job = std::function<void()>;
    void Enqueue(Job job);
    void RunWorker();
    // On the worker thread.
    Result<void> EnsureOpen();
    void Close();
    Result<int64_t> Transact(const std::vector<std::string>& keys, const RealtimeDatabaseReference::TransactionFunction& fn,
                             int& attempts);
    Result<std::optional<int64_t>> Read(const std::vector<std::string>& keys);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;  // the worker's connection

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
