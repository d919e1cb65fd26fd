/*
 * Keeps integer totals in one SQLite table and serves them through a queue of jobs.
 * StartTransaction and StartRead wrap their work in a job, RunWorker runs the jobs one by one on a
 * thread started by the first of them, and each outcome is posted back for the main thread to
 * complete the task. mutex_ guards the queue and its flags; db_ has no guard because it belongs to
 * the worker until the destructor has joined it. ReadTree stands apart, with its own read-only
 * connection on the caller's thread.
 */
#include "engine/cloud/LocalRealtimeDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/cloud/RealtimeDatabaseKeys.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

namespace engine {

namespace {

// A writer waits about this long for the lock, and tries this often, before the transaction
// fails: other app processes only ever hold it for one small write. SQLite answers "busy" at
// once, without waiting, where waiting could deadlock (several processes setting up a new
// file), so the worker also pauses a little between attempts.
constexpr int kBusyTimeoutMs = 2000;
// Bounds the attempts made in this code, each of which may already include a full wait in
// WaitForLock.
constexpr int kMaxBusyAttempts = 15;
// ReadTree holds its whole result in memory, so past this many entries it fails instead of
// returning a shortened list.
constexpr size_t kMaxTreeRows = 1000000;

// WITHOUT ROWID stores the rows in primary key order, so the values below one path lie next to
// each other and a range query reads one stretch of the table.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS totals (path TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

// Waits for another writer in short, even steps (about a millisecond each): SQLite's own handler
// backs off to 100 ms naps, and among many writers a waiter that naps that long keeps finding
// the lock taken again.
int WaitForLock(void*, int count) {
    // Returning 0 makes SQLite give up and report busy; any other value makes it try the lock
    // again. `count` is the number of earlier calls for the same lock, so the limit is a number of
    // naps, each 0.5 to 1.1 ms long.
    if (count >= kBusyTimeoutMs) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(500 + (count % 7) * 100));
    return 1;
}

// Doubles with each attempt up to a cap: attempt 1 pauses 2 ms, attempt 5 pauses 32 ms, and from
// attempt 6 on the shift gives 64, cut to 50 ms.
void PauseBeforeRetry(int attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(1 << std::min(attempt, 6), 50)));
}

// The low byte of an extended result code is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// One prepared statement, finalized with its scope.
class Statement {
public:
    // A failed prepare leaves stmt_ null, so callers test prepared() before they bind. The
    // destructor still runs then; finalizing null does nothing.
    Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as the joined
    // prefix in CheckLeaf may die right after the call. Indexes start at 1.
    void Bind(int index, const std::string& text) { sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT); }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    // A statement that was stepped must be reset before it takes new bindings; CheckLeaf does so
    // to run one statement for several ancestors.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    sqlite3_stmt* get() const { return stmt_; }
    std::string error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// The message describes the latest call on the connection, so it has to be built before a ROLLBACK
// or a close replaces it.
std::string SqliteError(sqlite3* db, const std::string& what) { return what + ": " + sqlite3_errmsg(db); }

// The lower and upper bound of every path below `path` ('0' sorts right after '/'; no encoded
// path holds the byte 0xFF, which is never part of UTF-8).
std::pair<std::string, std::string> ChildRange(const std::string& path) {
    // An empty path stands for the root and covers the whole table. For "a/b" the range runs from
    // "a/b/" up to, but not including, "a/b0": "a/b/c" is inside, "a/b" itself and "a/bc" are not.
    if (path.empty()) return {"", "\xff"};
    return {path + "/", path + "0"};
}

// Fails when `path` is a folder (values below it) or a number is stored above it.
Result<void> CheckLeaf(sqlite3* db, const std::vector<std::string>& keys) {
    const std::string path = RealtimeDatabaseKeys::JoinPath(keys);
    Statement below(db, "SELECT 1 FROM totals WHERE path >= ?1 AND path < ?2 LIMIT 1");
    if (!below.prepared()) return Error{SqliteError(db, "cannot read the database")};
    const auto [low, high] = ChildRange(path);
    below.Bind(1, low);
    below.Bind(2, high);
    int rc = below.Step();
    if (rc == SQLITE_ROW) return Error{"\"" + path + "\" holds a folder of values, not a number"};
    if (rc != SQLITE_DONE) return Error{SqliteError(db, "cannot read the database")};

    Statement above(db, "SELECT 1 FROM totals WHERE path = ?1");
    if (!above.prepared()) return Error{SqliteError(db, "cannot read the database")};
    std::vector<std::string> prefix;
    // For the keys a, b, c this looks up "a" and "a/b". The full path is left out, since a number
    // there is the very one to be read or replaced.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        prefix.push_back(keys[i]);
        above.Reset();
        above.Bind(1, RealtimeDatabaseKeys::JoinPath(prefix));
        rc = above.Step();
        if (rc == SQLITE_ROW) return Error{"a number is stored at \"" + RealtimeDatabaseKeys::JoinPath(prefix) + "\""};
        if (rc != SQLITE_DONE) return Error{SqliteError(db, "cannot read the database")};
    }
    return Ok();
}

// A missing row is a success with an empty optional, which keeps "nothing stored" apart from a
// stored 0.
Result<std::optional<int64_t>> ReadValue(sqlite3* db, const std::string& path) {
    Statement select(db, "SELECT value FROM totals WHERE path = ?1");
    if (!select.prepared()) return Error{SqliteError(db, "cannot read the database")};
    select.Bind(1, path);
    const int rc = select.Step();
    if (rc == SQLITE_DONE) return std::optional<int64_t>();
    if (rc != SQLITE_ROW) return Error{SqliteError(db, "cannot read the database")};
    // SQLite's column types are not strict: text that cannot be converted stays text in an INTEGER
    // column, and sqlite3_column_int64 would quietly make some number of it.
    if (sqlite3_column_type(select.get(), 0) != SQLITE_INTEGER) return Error{"\"" + path + "\" does not hold an integer"};
    return std::optional<int64_t>(sqlite3_column_int64(select.get(), 0));
}

}  // namespace

std::shared_ptr<LocalRealtimeDatabase> LocalRealtimeDatabase::Create(std::filesystem::path file) {
    return std::make_shared<LocalRealtimeDatabase>(Token{}, std::move(file));
}

std::filesystem::path LocalRealtimeDatabase::DefaultFile() { return DataDirectory::Get() / kFileName; }

LocalRealtimeDatabase::LocalRealtimeDatabase(Token, std::filesystem::path file) : file_(std::move(file)) {}

LocalRealtimeDatabase::~LocalRealtimeDatabase() {
    {
        // The flag changes under the lock, so the worker cannot test its wait condition, miss the
        // change and then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // There is no thread to join when nothing was ever queued. Close has to come after the join,
    // as the remaining jobs still use db_.
    if (worker_.joinable()) worker_.join();
    Close();
}

void LocalRealtimeDatabase::Enqueue(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // A new worker blocks on mutex_ until this method returns, and by then its first job is in the
    // queue.
    if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
    wake_.notify_one();
}

void LocalRealtimeDatabase::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job has left it but may still be running, which busy_
    // shows.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void LocalRealtimeDatabase::RunWorker() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and everything queued is done
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before the lock is released, so Flush cannot find an empty queue and an idle worker
        // while this job is in hand.
        busy_ = true;
        lock.unlock();
        // Runs unlocked; otherwise Enqueue would hold up its caller for a whole database
        // operation.
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

Result<void> LocalRealtimeDatabase::EnsureOpen() {
    if (db_) return Ok();
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // NOMUTEX turns off SQLite's own locking of the connection, so no two threads may use db_ at
    // once.
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed; it is null when SQLite could not allocate one.
        std::string error = db_ ? SqliteError(db_, "cannot open " + file_.string()) : "cannot open " + file_.string();
        Close();
        return Error{error};
    }
    sqlite3_busy_handler(db_, &WaitForLock, nullptr);
    // Several app processes may open the file at the same moment: setting it up can meet a lock.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
        for (int attempt = 1;; ++attempt) {
            rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) break;
            // Only a busy result is worth another try. Close sets db_ back to null, so the next
            // job opens the file afresh instead of using a connection that is half set up.
            if (!IsBusy(rc) || attempt >= kMaxBusyAttempts) {
                std::string error = SqliteError(db_, "cannot set up " + file_.string() + " (" + sql + ")");
                Close();
                return Error{error};
            }
            PauseBeforeRetry(attempt);
        }
    }
    return Ok();
}

void LocalRealtimeDatabase::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

Result<int64_t> LocalRealtimeDatabase::Transact(const std::vector<std::string>& keys,
                                                const RealtimeDatabaseReference::TransactionFunction& fn, int& attempts) {
    if (auto open = EnsureOpen(); !open) return Error{open.error()};
    const std::string path = RealtimeDatabaseKeys::JoinPath(keys);
    for (attempts = 1; attempts <= kMaxBusyAttempts; ++attempts) {
        if (attempts > 1) PauseBeforeRetry(attempts);
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // No transaction was opened, so there is nothing to roll back before the next attempt.
        if (IsBusy(rc)) continue;
        if (rc != SQLITE_OK) return Error{SqliteError(db_, "cannot begin a write")};

        // Once BEGIN has succeeded, every way out except a successful COMMIT goes through this: a
        // transaction left open would keep the write lock and make the next BEGIN on this
        // connection fail.
        auto fail = [this](std::string error) -> Result<int64_t> {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return Error{std::move(error)};
        };
        if (auto leaf = CheckLeaf(db_, keys); !leaf) return fail(leaf.error());
        auto current = ReadValue(db_, path);
        if (!current) return fail(current.error());

        int64_t next = 0;
        try {
            // Gets an empty optional when nothing is stored yet. A busy write or commit starts the
            // loop over, so the function can run several times for one transaction, each time on a
            // freshly read value.
            next = fn(*current);
        } catch (...) {
            // Nothing further up the worker thread catches exceptions, so one that left this
            // method would end the process.
            return fail("the transaction function failed");
        }

        // Adds the row the first time and replaces its number later; `excluded` is the row the
        // INSERT tried to add, so excluded.value is ?2.
        Statement write(db_, "INSERT INTO totals (path, value) VALUES (?1, ?2) ON CONFLICT(path) DO UPDATE SET value = excluded.value");
        if (!write.prepared()) return fail(SqliteError(db_, "cannot write"));
        write.Bind(1, path);
        write.Bind(2, next);
        rc = write.Step();
        if (rc != SQLITE_DONE) {
            if (IsBusy(rc)) {
                (void)fail("busy");
                continue;
            }
            return fail(SqliteError(db_, "cannot write"));
        }
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return next;
        if (!IsBusy(rc)) return fail(SqliteError(db_, "cannot commit"));
        (void)fail("busy");
    }
    // The loop ends with the counter one past the limit, at 16, while 15 attempts were made.
    attempts = kMaxBusyAttempts;
    return Error{"the database stayed locked by another writer"};
}

Result<std::optional<int64_t>> LocalRealtimeDatabase::Read(const std::vector<std::string>& keys) {
    if (auto open = EnsureOpen(); !open) return Error{open.error()};
    // One read transaction, so the shape check and the value come from the same moment.
    for (int attempt = 1;; ++attempt) {
        // A plain BEGIN takes no lock; in WAL mode the first SELECT fixes the snapshot that the
        // later ones share.
        const int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) break;
        if (!IsBusy(rc) || attempt >= kMaxBusyAttempts) return Error{SqliteError(db_, "cannot read the database")};
        PauseBeforeRetry(attempt);
    }
    Result<std::optional<int64_t>> outcome = std::optional<int64_t>();
    if (auto leaf = CheckLeaf(db_, keys); !leaf) {
        outcome = Error{leaf.error()};
    } else {
        outcome = ReadValue(db_, RealtimeDatabaseKeys::JoinPath(keys));
    }
    // Needed after a failed check too, since a transaction left open would make the next BEGIN
    // fail.
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return outcome;
}

void LocalRealtimeDatabase::StartTransaction(std::vector<std::string> keys,
                                             RealtimeDatabaseReference::TransactionFunction fn,
                                             std::shared_ptr<RealtimeDatabaseTask> task) {
    // The job uses `this` without owning it; the destructor drains the queue and joins the worker
    // before the members go away.
    Enqueue([this, keys = std::move(keys), fn = std::move(fn), task = std::move(task)] {
        int attempts = 0;
        auto outcome = Transact(keys, fn, attempts);
        Result<std::optional<int64_t>> delivered = outcome ? Result<std::optional<int64_t>>(std::optional<int64_t>(*outcome))
                                                           : Result<std::optional<int64_t>>(Error{outcome.error()});
        if (!outcome) Debug::LogWarning("RealtimeDatabase: transaction on \"" + task->path() + "\" failed: " + outcome.error());
        PostToMainThread([task, delivered = std::move(delivered), attempts]() mutable {
            task->Complete(std::move(delivered), attempts);
        });
    });
}

void LocalRealtimeDatabase::StartRead(std::vector<std::string> keys, std::shared_ptr<RealtimeDatabaseTask> task) {
    Enqueue([this, keys = std::move(keys), task = std::move(task)] {
        auto outcome = Read(keys);
        if (!outcome) Debug::LogWarning("RealtimeDatabase: read of \"" + task->path() + "\" failed: " + outcome.error());
        PostToMainThread([task, outcome = std::move(outcome)]() mutable { task->Complete(std::move(outcome), 1); });
    });
}

Result<std::vector<LocalRealtimeDatabase::Entry>> LocalRealtimeDatabase::ReadTree(const std::filesystem::path& file,
                                                                                   const std::vector<std::string>& under) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Error{"no database at " + file.string()};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Declared before `select` and so destroyed after it: sqlite3_close refuses while a statement
    // is not finalized. It also closes the handle of a failed open.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(db, &sqlite3_close);
    if (rc != SQLITE_OK) return Error{db ? SqliteError(db, "cannot open " + file.string()) : "cannot open " + file.string()};
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    const std::string path = RealtimeDatabaseKeys::JoinPath(under);
    const auto [low, high] = ChildRange(path);
    Statement select(db, "SELECT path, value FROM totals WHERE path = ?1 OR (path >= ?2 AND path < ?3) ORDER BY path");
    if (!select.prepared()) return Error{SqliteError(db, "cannot read " + file.string())};
    select.Bind(1, path);
    select.Bind(2, low);
    select.Bind(3, high);
    std::vector<Entry> entries;
    while ((rc = select.Step()) == SQLITE_ROW) {
        if (entries.size() >= kMaxTreeRows) return Error{"more than " + std::to_string(kMaxTreeRows) + " values below \"" + path + "\""};
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const std::string_view stored(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
        auto keys = RealtimeDatabaseKeys::SplitPath(stored);
        if (!keys) continue;  // not written by us: leave it out rather than misread it
        Entry entry;
        // Drops the keys of `under`: with {a}, the row "a/b/c" yields {b, c}, and a number stored
        // at "a" itself yields an empty list.
        entry.keys.assign(keys->begin() + static_cast<std::ptrdiff_t>(std::min(under.size(), keys->size())), keys->end());
        entry.value = sqlite3_column_int64(select.get(), 1);
        entries.push_back(std::move(entry));
    }
    // Stepping also stops on an error; without this check a partial tree would pass for a complete
    // one.
    if (rc != SQLITE_DONE) return Error{SqliteError(db, "cannot read " + file.string())};
    return entries;
}

}  // namespace engine
