/*
 * Keeps preferences in a map in memory and uses SQLite only to fill it on opening and to write
 * changes back on Save. Setters and deletes alter the map and note the keys touched; Save replays
 * those notes in one transaction and forgets them only after the commit. Getters read the map
 * alone, so they work the same when no database could be opened. A single Store is shared by the
 * static methods, created on first use by Get or explicitly by Open. Nothing here takes a lock.
 */
#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/storage/DataDirectory.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
// These numbers are stored in the type column and must equal the positions in Value, because
// WritePut writes value.index() and Load switches on these names. Reordering either would misread
// existing files.
enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

// A failure while opening, with whether it means the file itself is unreadable (moved aside)
// or something else went wrong (disk, permissions: the file is left alone).
struct OpenFailure {
    std::string reason;
    bool unreadable = false;
};

// Owns one prepared statement. It must be destroyed before the connection is closed, since
// sqlite3_close refuses while statements remain; that is why QuickCheck and Load keep theirs
// local.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    // Finalizing a null statement, as left by a failed prepare, does nothing.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool IsUnreadableCode(int rc) {
    // Extended result codes carry the primary code in their low 8 bits: 267 & 0xff is 11, which is
    // SQLITE_CORRUPT.
    int primary = rc & 0xff;
    // SQLITE_ERROR here means a file that is a database but not ours (wrong table shape).
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// The message is copied at once, because the next call on the connection may replace it.
OpenFailure Failure(sqlite3* db, int rc, const char* during) {
    std::string reason = std::string(during) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return OpenFailure{reason, IsUnreadableCode(rc)};
}

class Store {
public:
    // Closes without saving. PlayerPrefs::Close calls Save first, whereas Open relies on changes
    // being dropped here.
    ~Store() { CloseDatabase(); }

    // Opens `dir`/prefs.sqlite, moving an unreadable file aside and starting again once.
    void OpenIn(const std::filesystem::path& dir) {
        file_ = dir / PlayerPrefs::kFileName;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);  // a failure shows up as the open's error
        auto failure = TryOpen();
        if (!failure) return;
        // SQLite usually hands back a connection even when opening fails, so it is closed here.
        // This also releases the file before it is renamed.
        CloseDatabase();
        // Load may have read some rows before it failed; they must not mix with a second attempt
        // or pass for a complete set.
        values_.clear();
        if (failure->unreadable) {
            MoveAside(failure->reason);
            failure = TryOpen();
            if (!failure) return;
            CloseDatabase();
            values_.clear();
        }
        reason_ = failure->reason;
        Debug::LogError("PlayerPrefs: cannot open " + file_.string() + " (" + reason_ +
                        "); preferences are kept in memory only");
    }

    bool Save() {
        // With nothing pending this succeeds even without a database, so a memory-only store fails
        // only when there is something to lose.
        if (!clearAll_ && changed_.empty()) return true;
        if (!db_) {
            Debug::LogError("PlayerPrefs: not saved, no database (" + reason_ + ")");
            return false;
        }
        if (!Exec("BEGIN IMMEDIATE")) return false;
        // Clearing must come before the single keys. After DeleteAll and then SetInt("a", 1), the
        // table is emptied and "a" is inserted; the other way round "a" would be lost.
        bool good = !clearAll_ || Exec("DELETE FROM prefs");
        Statement put(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
        Statement del(db_, "DELETE FROM prefs WHERE key = ?1");
        good = good && put.ok() && del.ok();
        for (auto it = changed_.begin(); good && it != changed_.end(); ++it) {
            auto found = values_.find(*it);
            // A noted key that is no longer in the map was deleted, so its row goes. Otherwise the
            // current value is written, however often it was set in between.
            good = found == values_.end() ? WriteDelete(del.get(), *it) : WritePut(put.get(), *it, found->second);
        }
        if (good && Exec("COMMIT")) {
            // The notes are dropped only after a successful commit, so a failed Save can be
            // repeated with the same changes.
            changed_.clear();
            clearAll_ = false;
            return true;
        }
        // Logged before the rollback, which would replace the connection's error message. The
        // rollback ends the transaction so that a later Save can begin a new one.
        Debug::LogError(std::string("PlayerPrefs: save failed: ") + sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    template <typename T>
    void Set(std::string_view key, T value) {
        std::string k(key);
        // The whole variant is replaced, so a key may change type here. The key is copied into the
        // map first and then moved into the set.
        values_[k] = Value(std::move(value));
        changed_.insert(std::move(k));
    }

    template <typename T>
    const T* Find(std::string_view key) const {
        auto it = values_.find(key);
        // get_if yields null when the key holds another type, so callers treat a wrong type like a
        // missing key. The pointer is good only until that entry is changed or erased.
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }

    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

    void Delete(std::string_view key) {
        auto it = values_.find(key);
        if (it == values_.end()) return;
        values_.erase(it);
        // The key is noted even if it was never saved; the DELETE then matches no row, which still
        // counts as success.
        changed_.insert(std::string(key));
    }

    void DeleteAll() {
        values_.clear();
        // Earlier notes are pointless once the whole table is to be emptied. Keys set after this
        // are noted again and written after the clearing.
        changed_.clear();
        clearAll_ = true;
    }

    std::filesystem::path FilePath() const { return db_ ? file_ : std::filesystem::path(); }

private:
    // Returns nothing on success. The order matters: the contents are checked before the table is
    // created or read, so damage is found before the file is used as a store.
    std::optional<OpenFailure> TryOpen() {
        int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // A failure to open at all is marked as not unreadable, so OpenIn leaves the file where it
        // is and goes on in memory.
        if (rc != SQLITE_OK) return OpenFailure{std::string("open: ") + sqlite3_errstr(rc), false};
        // Waits up to 2000 milliseconds for another connection's lock before giving up with a busy
        // error.
        sqlite3_busy_timeout(db_, 2000);
        // FULL: a commit is fsynced before Save returns, so it also survives a power cut.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
            // Opening does not yet read the file, so garbage in place of a database usually first
            // shows up here, as SQLITE_NOTADB.
            rc = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return Failure(db_, rc, pragma);
        }
        if (auto bad = QuickCheck()) return bad;
        rc = sqlite3_exec(db_,
                          "CREATE TABLE IF NOT EXISTS prefs ("
                          "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Failure(db_, rc, "create table");
        // An existing table named prefs with other columns passes the CREATE above; the SELECT in
        // Load then fails to prepare with SQLITE_ERROR, which counts as unreadable.
        return Load();
    }

    std::optional<OpenFailure> QuickCheck() {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok()) return Failure(db_, check.prepareCode(), "quick_check");
        int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return Failure(db_, rc, "quick_check");
        // A sound database answers with the single row "ok"; otherwise the first row describes a
        // problem and becomes the reason.
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!text || std::string_view(text) != "ok")
            return OpenFailure{std::string("quick_check: ") + (text ? text : "no answer"), true};
        return std::nullopt;
    }

    // Fills the map without noting keys as changed, so a Save right after opening writes nothing.
    std::optional<OpenFailure> Load() {
        Statement select(db_, "SELECT key, type, value FROM prefs");
        if (!select.ok()) return Failure(db_, select.prepareCode(), "read");
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            auto* s = select.get();
            auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (!keyText) continue;
            // The length comes from SQLite and not from a NUL search, so a key containing a NUL
            // byte is kept whole. The byte count is asked after the text so that it refers to the
            // UTF-8 form.
            std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            switch (sqlite3_column_int(s, 1)) {
                case kInt: values_[key] = Value(static_cast<int>(sqlite3_column_int64(s, 2))); break;
                case kFloat: values_[key] = Value(static_cast<float>(sqlite3_column_double(s, 2))); break;
                case kString: {
                    auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                    values_[key] = Value(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
                    break;
                }
                default: break;  // a type we do not know: written by a later version, skip
            }
        }
        // The loop also ends on an error, and only SQLITE_DONE means that all rows were seen.
        if (rc != SQLITE_DONE) return Failure(db_, rc, "read");
        return std::nullopt;
    }

    // Expects the connection to be closed already, as OpenIn does before calling it.
    void MoveAside(const std::string& reason) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        std::filesystem::path aside = file_.string() + ".corrupt-" + stamp;
        std::error_code ec;
        // The stamp is exact only to the second, so a name already taken gets "-2", then "-3" and
        // so on, and an earlier copy is kept.
        for (int n = 2; std::filesystem::exists(aside, ec); ++n)
            aside = file_.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
        std::filesystem::rename(file_, aside, ec);
        if (ec) {
            // Cannot keep it: remove it, an empty store beats a crash loop.
            std::filesystem::remove(file_, ec);
        }
        // The journal belongs to the bad file; a fresh database must not replay it.
        std::error_code ignore;
        // The journal takes the matching name so that it stays paired with the file set aside. The
        // -shm file is only an index that SQLite can rebuild. Either may be absent, so errors are
        // ignored.
        std::filesystem::rename(file_.string() + "-wal", aside.string() + "-wal", ignore);
        std::filesystem::remove(file_.string() + "-shm", ignore);
        Debug::LogError("PlayerPrefs: " + file_.string() + " is unreadable (" + reason + "); moved aside to " +
                        aside.filename().string() + ", starting with empty preferences");
    }

    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Resets the statement and clears its bindings whatever the result, so it can serve the next
    // key and keeps no pointer to the caller's strings. These statements return no rows, so only
    // SQLITE_DONE is success.
    static bool Step(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    }

    static bool WriteDelete(sqlite3_stmt* s, const std::string& key) {
        // SQLITE_STATIC means SQLite does not copy the bytes. That holds because Step runs and
        // clears the binding before the key can go away.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Step(s);
    }

    static bool WritePut(sqlite3_stmt* s, const std::string& key, const Value& value) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
        // Exactly one of the three branches binds the value. A finite float widens to double
        // without loss, so Load gets the same float back.
        if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int64(s, 3, *i);
        if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(s, 3, *f);
        if (auto* t = std::get_if<std::string>(&value))
            sqlite3_bind_text(s, 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
        return Step(s);
    }

    // May be called repeatedly. The null pointer also tells Save and FilePath that no database is
    // in use.
    void CloseDatabase() {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

    sqlite3* db_ = nullptr;
    // Stays set when opening fails; FilePath checks db_ before showing it.
    std::filesystem::path file_;
    std::string reason_;
    // std::less<> allows lookups by string_view without building a string for each read.
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed or deleted since the last successful Save; a set, so a key altered many times
    // is written once.
    std::set<std::string, std::less<>> changed_;
    // The table must be emptied before the noted keys are written.
    bool clearAll_ = false;
};

// Gives the slot itself, which may be empty, so Open, Close and FilePath can look at it without
// causing a store to be opened.
std::unique_ptr<Store>& Current() {
    static std::unique_ptr<Store> store;
    return store;
}

// The first use opens the store in the data directory. A failed opening still leaves a Store in
// the slot, so it is not tried again on every call.
Store& Get() {
    auto& store = Current();
    if (!store) {
        store = std::make_unique<Store>();
        store->OpenIn(DataDirectory::Get());
    }
    return *store;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Get().Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Get().Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Get().Set(key, std::string(value)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Get().Find<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Get().Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Get().Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Get().Has(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Get().Delete(key); }
void PlayerPrefs::DeleteAll() { Get().DeleteAll(); }
bool PlayerPrefs::Save() { return Get().Save(); }

void PlayerPrefs::Open(const std::filesystem::path& dir) {
    auto& store = Current();
    // The old store is destroyed first, so its connection is closed before the new one opens,
    // which may be on the same file.
    store.reset();
    store = std::make_unique<Store>();
    store->OpenIn(dir);
}

void PlayerPrefs::Close() {
    auto& store = Current();
    // Goes through the slot and not Get, so closing when nothing is open does not create a
    // database.
    if (store) store->Save();
    store.reset();
}

std::filesystem::path PlayerPrefs::FilePath() {
    auto& store = Current();
    return store ? store->FilePath() : std::filesystem::path();
}

}  // namespace engine
