/*
 * Holds settings in a map in memory and mirrors it to an SQLite table, so reads never wait for the
 * disk. The constructor opens, checks and loads the file, and drops to memory only when that
 * fails. Setters change the map and mark the key dirty; a save turns dirty keys into a list of
 * changes that writeChanges() commits in one transaction, on the calling thread or on the writer
 * thread. The map and the dirty set belong to the calling thread, while the queued and failed
 * changes are shared with the writer under writerMutex_.
 */
#include "platform/Preferences.h"

#include <sys/stat.h>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/Log.h"

namespace platform {

namespace {

// Schema version kept in PRAGMA user_version; a file with another version is not ours to read.
constexpr int kSchemaVersion = 1;

// Companion files SQLite may keep beside the database; they belong to it and move with it.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff gives 11, which is SQLITE_CORRUPT.
bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Does not follow links, so a dangling symlink still counts as a taken name. A lookup that fails
// with an error reads as absent.
bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Runs a statement that returns no rows we need.
int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

Preferences::Preferences() = default;

// Tries at most two opens: the file as found, then a fresh one if the first was damaged and could
// be renamed. Failures do not throw; they end in an empty store with db_ null.
Preferences::Preferences(std::string path) : path_(std::move(path)) {
    std::string why;
    OpenResult result = open(why);
    if (result == OpenResult::Damaged) {
        // The handles must go before the rename, and the second open() would otherwise overwrite
        // db_ and leak the first connection.
        close();
        std::string damagedWhy = why;
        if (setAside()) {
            result = open(why);
            if (result == OpenResult::Ok) {
                LOG_ERROR("preferences: %s was damaged (%s); kept it as %s and started a fresh store",
                          path_.c_str(), damagedWhy.c_str(), setAside_.c_str());
                return;
            }
            // A fresh file that is damaged again means the folder itself misbehaves.
            if (result == OpenResult::Damaged) result = OpenResult::Failed;
        } else {
            why = damagedWhy + "; it could not be set aside";
            result = OpenResult::Failed;
        }
    }
    // A failed open() may leave a live connection or a half-filled map behind. Both are dropped
    // here, so that persistent() reports false and no partial settings are seen.
    if (result == OpenResult::Failed) {
        close();
        values_.clear();
        LOG_ERROR("preferences: cannot use %s (%s); settings are kept in memory only this session",
                  path_.c_str(), why.c_str());
    }
}

// The writer uses db_ and the prepared statements, so it has to be joined before close(). Keys
// still dirty at this point are not written; the owner has to save first.
Preferences::~Preferences() {
    stopWriter();  // writes what was handed over first
    close();
}

// Cleans up nothing on an early return: db_ and the statements stay as they are until the
// constructor calls close(). Damaged leads to the file being set aside, Failed leaves it in place.
Preferences::OpenResult Preferences::open(std::string& why) {
    // SQLite would block on a FIFO and fail on a directory with a vague message.
    struct stat st {};
    // A missing file makes stat() fail and passes through, so that SQLite can create it.
    if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
        return OpenResult::Failed;
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails, and it carries the message.
        // Without memory for one, db_ is null and only the code can be described.
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game holding the file briefly should not read as damage.
    sqlite3_busy_timeout(db_, 2000);

    sqlite3_stmt* check = nullptr;
    // The argument 1 stops the check at the first problem. A sound file gives a single row with
    // the text "ok".
    rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    // The message is read before further calls on db_ can replace it.
    if (rc != SQLITE_ROW) why = sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    if (verdict != "ok") {
        // The verdict spans lines; the log keeps to one.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        why = "integrity check failed: " + verdict;
        return OpenResult::Damaged;
    }

    // WAL with synchronous=FULL: a commit is on disk when save() returns. Where WAL is not
    // possible SQLite keeps its rollback journal, which FULL makes just as safe.
    rc = exec(db_, "PRAGMA journal_mode=WAL");
    // Where WAL is unsupported, SQLite reports the mode it kept in a result row, which exec()
    // ignores, so rc is still SQLITE_OK here.
    if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }

    OpenResult result = checkSchema(why);
    if (result != OpenResult::Ok) return result;

    // Preparing needs the prefs table, so this comes after checkSchema(). Both statements are
    // reused by each writeChanges() call until close().
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert_,
                            nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    return load(why);
}

// Accepts a file with the known version and columns, or an empty one, which it lays out. A file
// with version 0 that already has tables belongs to something else; it comes back as Damaged, so
// nothing is written into it.
Preferences::OpenResult Preferences::checkSchema(std::string& why) {
    auto fail = [&](int rc) {
        why = sqlite3_errmsg(db_);
        return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    int version = -1;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);

    rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    int objects = -1;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) objects = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);

    // Table and version are committed together: a kill halfway leaves version 0 and no objects,
    // which is taken as new next time. The value column has no declared type, so ints and strings
    // keep their own storage type, which load() relies on.
    if (version == 0 && objects == 0) {
        // A new file: lay out the table.
        rc = exec(db_,
                  "BEGIN;"
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                  "PRAGMA user_version=1;"
                  "COMMIT;");
        if (rc != SQLITE_OK) {
            // Copied first because ROLLBACK replaces the connection's message. The batch may have
            // stopped after BEGIN, with the transaction still open.
            std::string message = sqlite3_errmsg(db_);
            exec(db_, "ROLLBACK");
            why = message;
            return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        return OpenResult::Ok;
    }
    if (version != kSchemaVersion) {
        why = "unknown layout version " + std::to_string(version);
        return OpenResult::Damaged;
    }

    // A missing table gives no rows rather than an error, so columns stays empty and is reported
    // as "no prefs table".
    rc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string columns;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(stmt, 0);
        if (!columns.empty()) columns += ",";
        columns += name ? reinterpret_cast<const char*>(name) : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc);
    if (columns != "key,value") {
        why = columns.empty() ? "no prefs table" : "unexpected columns (" + columns + ")";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

// Fills values_ from the table without marking anything dirty. After an error the map may be
// partly filled; the constructor clears it or loads again.
Preferences::OpenResult Preferences::load(std::string& why) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    values_.clear();
    int skipped = 0;
    std::string firstSkipped;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The length comes from SQLite and not from a terminator, so a key with an embedded NUL is
        // kept whole.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        int type = sqlite3_column_type(stmt, 1);
        if (type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
            // A larger number is not cut down to 32 bits: 3000000000 exceeds 2147483647, so the
            // row falls through and is counted as skipped.
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                values_.emplace(std::move(key), static_cast<int32_t>(v));
                continue;
            }
        } else if (type == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            values_.emplace(std::move(key), std::string(text ? text : "",
                                                        static_cast<size_t>(sqlite3_column_bytes(stmt, 1))));
            continue;
        }
        // Not written by us; leave the row alone and read it as absent.
        if (skipped++ == 0) firstSkipped = key;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (skipped > 0) {
        LOG_WARN(
            "preferences: %d entr%s in %s with a value that is neither a 32-bit int nor a string "
            "(first: \"%s\"); read as absent",
            skipped, skipped == 1 ? "y" : "ies", path_.c_str(), firstSkipped.c_str());
    }
    return OpenResult::Ok;
}

// Statements are finalized before the connection, which could not be released fully while they
// exist. The pointers are nulled, so the destructor may call this again after the constructor did.
void Preferences::close() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (remove_) sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Expects the database to be closed. The name is the path plus the time in seconds; if
// "x.damaged-1700000000" is taken, "x.damaged-1700000000-1" is tried, then "-2".
bool Preferences::setAside() {
    // A new name each time: an earlier set-aside file is never replaced.
    std::string base = path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    for (int n = 1; exists(target) || exists(target + "-wal") || exists(target + "-journal"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    // The database goes first: if it cannot be moved, its companions are still beside it and
    // nothing has changed.
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        LOG_ERROR("preferences: cannot rename %s to %s: %s", path_.c_str(), target.c_str(),
                  std::strerror(errno));
        return false;
    }
    // The -wal file may hold commits that are not yet in the database, so it needs the matching
    // new name; left behind, it would sit beside the fresh store. A companion that cannot be moved
    // is logged but does not fail the call.
    for (const char* suffix : kCompanions) {
        std::string from = path_ + suffix;
        if (exists(from) && std::rename(from.c_str(), (target + suffix).c_str()) != 0) {
            LOG_WARN("preferences: cannot rename %s: %s", from.c_str(), std::strerror(errno));
        }
    }
    setAside_ = target;
    return true;
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int32_t Preferences::getInt(std::string_view key, int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

std::string Preferences::getString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(def);
}

// Storing the same value again leaves the key clean, so a save has nothing to write for it. A
// change of type counts as a change: old is null when a string was held, and the int replaces it.
void Preferences::setInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        const int32_t* old = std::get_if<int32_t>(&it->second);
        if (old && *old == value) return;
        it->second = value;
    }
    markDirty(key);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else {
        const std::string* old = std::get_if<std::string>(&it->second);
        if (old && *old == value) return;
        it->second = std::string(value);
    }
    markDirty(key);
}

// No deletion is recorded as such: a dirty key that is missing from values_ is what dirtyChanges()
// turns into one.
void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Marked even when absent here: the file may hold a row that was read as absent.
    markDirty(key);
}

// Single dirty keys no longer matter once all rows go. Keys set afterwards become dirty again and
// are written after the clear, in the same transaction.
void Preferences::deleteAll() {
    values_.clear();
    dirty_.clear();
    clearPending_ = true;
}

void Preferences::markDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// A clear counts as one, so deleteAll() and two new keys give 3. A key that is both failed and
// dirty counts twice, and changes still queued for the writer are not counted.
size_t Preferences::pendingChanges() const {
    std::unique_lock lock(writerMutex_);
    return dirty_.size() + (clearPending_ ? 1 : 0) + failed_.size() + (failedClear_ ? 1 : 0);
}

// Copies the current values, so the batch stays valid on the writer thread while the map goes on
// changing. An empty optional stands for a deletion.
std::vector<Preferences::Change> Preferences::dirtyChanges() const {
    std::vector<Change> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        changes.push_back({key, it == values_.end() ? std::nullopt : std::optional<Value>(it->second)});
    }
    return changes;
}

// Holds writerMutex_ through the whole write, which keeps the writer thread off db_. With nothing
// pending it returns true even in a read-only or memory-only store.
bool Preferences::save() {
    std::unique_lock lock(writerMutex_);
    // The writer finishes first: changes reach the file in the order they were made.
    writerIdle_.wait(lock, [this] { return !writerBusy_ && queued_.empty() && !queuedClear_; });
    if (dirty_.empty() && !clearPending_ && failed_.empty() && !failedClear_) return true;
    if (readOnly_) {
        if (!warnedReadOnly_) {
            warnedReadOnly_ = true;
            LOG_WARN("preferences: read-only session; changes are kept in memory only");
        }
        return false;
    }
    if (!db_) {
        if (!warnedMemoryOnly_) {
            warnedMemoryOnly_ = true;
            LOG_WARN("preferences: no store file; changes are kept in memory only");
        }
        return false;
    }
    // What a failed background write left, then the newer changes (the later row wins).
    std::vector<Change> changes = failed_;
    std::vector<Change> fresh = dirtyChanges();
    changes.insert(changes.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    // The clear makes the failed changes pointless, so only the dirty keys are kept. They are
    // collected again because fresh has been moved from.
    if (clearPending_) changes = dirtyChanges();
    // The list holds copies, so after a failure the dirty keys, failed changes and clear flags are
    // all still in place for another try.
    if (!writeChanges(changes, clearPending_ || failedClear_)) return false;
    failed_.clear();
    failedClear_ = false;
    dirty_.clear();
    clearPending_ = false;
    return true;
}

void Preferences::saveInBackground() {
    // Even with nothing dirty, changes left by a failed write are reason enough to wake the writer
    // for a retry.
    if (dirty_.empty() && !clearPending_) {
        std::unique_lock lock(writerMutex_);
        if (failed_.empty() && !failedClear_) return;
    }
    if (readOnly_ || !db_) {
        save();  // says once why nothing is written
        return;
    }
    // From here on the batch no longer counts as dirty; a key changed during the write is marked
    // anew and goes into the next batch.
    std::vector<Change> batch = dirtyChanges();
    const bool clear = clearPending_;
    dirty_.clear();
    clearPending_ = false;
    {
        std::unique_lock lock(writerMutex_);
        if (clear) {
            // Everything older is gone from memory as well.
            queued_.clear();
            failed_.clear();
            failedClear_ = false;
            queuedClear_ = true;
        } else if (!failed_.empty() || failedClear_) {
            // Puts the failed changes before the queued ones, and the new batch follows. With a=1
            // failed, a=2 queued and a=3 new, the queue becomes 1, 2, 3 and the row ends as 3.
            failed_.insert(failed_.end(), std::make_move_iterator(queued_.begin()),
                           std::make_move_iterator(queued_.end()));
            queued_ = std::move(failed_);
            failed_.clear();
            queuedClear_ = queuedClear_ || failedClear_;
            failedClear_ = false;
        }
        queued_.insert(queued_.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
        // The thread starts with the first batch; it then blocks on the mutex until this scope
        // ends.
        if (!writer_.joinable()) writer_ = std::thread([this] { runWriter(); });
    }
    writerWake_.notify_one();
}

// Tells about the last background batch alone, and is true when there never was one. A later
// save() does not change the answer.
bool Preferences::waitForWrites() {
    std::unique_lock lock(writerMutex_);
    writerIdle_.wait(lock, [this] { return !writerBusy_ && queued_.empty() && !queuedClear_; });
    return lastBackgroundOk_;
}

// Holds the mutex except while writing, so the main thread can queue more during a slow flush. A
// stop request ends the loop only once the queue is empty.
void Preferences::runWriter() {
    std::unique_lock lock(writerMutex_);
    for (;;) {
        writerWake_.wait(lock, [this] { return writerStop_ || !queued_.empty() || queuedClear_; });
        if (queued_.empty() && !queuedClear_) return;  // stopping, nothing left
        std::vector<Change> batch = std::move(queued_);
        queued_.clear();
        const bool clear = queuedClear_;
        queuedClear_ = false;
        // Set before unlocking: the queue is already empty, so without this flag save() would take
        // the writer for idle and use db_ at the same time.
        writerBusy_ = true;
        lock.unlock();
        const bool ok = writeChanges(batch, clear);
        lock.lock();
        writerBusy_ = false;
        lastBackgroundOk_ = ok;
        if (!ok) {
            // Kept, older first, until the next save tries again.
            batch.insert(batch.end(), std::make_move_iterator(failed_.begin()), std::make_move_iterator(failed_.end()));
            failed_ = std::move(batch);
            failedClear_ = failedClear_ || clear;
        }
        writerIdle_.notify_all();
    }
}

void Preferences::stopWriter() {
    {
        std::unique_lock lock(writerMutex_);
        // Changed under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep.
        writerStop_ = true;
    }
    writerWake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

// Commits all changes or none. Later entries for the same key overwrite earlier ones, so the order
// of the list matters.
bool Preferences::writeChanges(const std::vector<Change>& changes, bool clearFirst) {
    // IMMEDIATE takes the write lock at once, so a lock held by another process shows up here,
    // after the busy timeout, and not midway through the changes.
    int rc = exec(db_, "BEGIN IMMEDIATE");
    int writes = 0;
    if (rc == SQLITE_OK && clearFirst) {
        rc = exec(db_, "DELETE FROM prefs");
        ++writes;
    }
    for (auto k = changes.begin(); rc == SQLITE_OK && k != changes.end(); ++k) {
        const std::string& key = k->key;
        sqlite3_stmt* stmt = k->value ? upsert_ : remove_;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC makes no copy: the key and text in changes must stay untouched until the
        // step is done.
        rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK && k->value) {
            if (const int32_t* v = std::get_if<int32_t>(&*k->value)) {
                rc = sqlite3_bind_int(stmt, 2, *v);
            } else {
                const std::string& text = std::get<std::string>(*k->value);
                rc = sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            // The loop goes on only while rc is SQLITE_OK, so the normal end of a statement is
            // mapped to it.
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_reset(stmt);
        ++writes;
    }
    if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db_);
        // SQLite rolls back by itself on some errors, and a failed BEGIN opens nothing; autocommit
        // is off only while a transaction is still open.
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        LOG_ERROR("preferences: saving %s failed (%s); changes are kept for the next save", path_.c_str(),
                  message.c_str());
        return false;
    }
    // Set only after a commit. A clear counts as one write however many rows it removed, so a
    // clear with three changes gives 4.
    lastSaveWrites_ = writes;
    return true;
}

}  // namespace platform
