#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Persistent key-value store of 32-bit ints and strings, kept in SQLite. Reads and writes work on
// an in-memory copy; save() writes the keys changed since the last save in one transaction, so a
// kill right after save() loses nothing. Main thread only; saveInBackground() leaves the writing
// to a thread of the store's own.
class Preferences {
public:
    // A store that lives in memory only; save() keeps nothing.
    Preferences();
    // Opens (or creates) the store at `path`. A damaged file is set aside under a new name and a
    // fresh store is started; a file that cannot be opened for other reasons is left alone and
    // the store runs in memory only. Either way it is logged.
    explicit Preferences(std::string path);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool hasKey(std::string_view key) const;
    // The stored int, or `def` when absent or stored as a string.
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    void setInt(std::string_view key, int32_t value);
    // The stored string, or `def` when absent or stored as an int.
    std::string getString(std::string_view key, std::string_view def = {}) const;
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the pending changes (after any handed to the background). False when they could
    // not be written (logged); they stay pending for the next save.
    bool save();
    // Hands the pending changes to the store's writer thread and returns at once, so that the
    // disk's flush never stalls a frame. A failed background write keeps its changes for the
    // next save (pendingChanges() counts them).
    void saveInBackground();
    // Waits until the background writes are done; false when the last one failed.
    bool waitForWrites();

    // A read-only store loads the file but save() writes nothing (a second copy of the game on
    // the same folder).
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }

    // True when the store is backed by a file.
    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // Where a damaged file was set aside by the constructor, empty when none was.
    const std::string& setAsidePath() const { return setAside_; }
    // Rows written or deleted by the last save that wrote anything (for tests and benchmarks).
    int lastSaveWrites() const { return lastSaveWrites_.load(); }
    size_t size() const { return values_.size(); }
    size_t pendingChanges() const;

private:
    using Value = std::variant<int32_t, std::string>;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;

    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult open(std::string& why);
    OpenResult checkSchema(std::string& why);
    OpenResult load(std::string& why);
    void close();
    bool setAside();
    void markDirty(std::string_view key);
    // One change to write: a value, or the key's deletion.
    struct Change {
        std::string key;
        std::optional<Value> value;
    };
    std::vector<Change> dirtyChanges() const;
    // One transaction; clearFirst deletes every row before the changes. Touches db_ from one
    // thread at a time (the writer, or save() holding writerMutex_ while the writer is idle).
    bool writeChanges(const std::vector<Change>& changes, bool clearFirst);
    void runWriter();
    void stopWriter();

    std::string path_;
    std::string setAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    Map values_;
    KeySet dirty_;
    bool clearPending_ = false;
    bool warnedMemoryOnly_ = false;
    bool readOnly_ = false;
    bool warnedReadOnly_ = false;
    std::atomic<int> lastSaveWrites_{0};

    // The background writer.
    mutable std::mutex writerMutex_;
    std::condition_variable writerWake_;
    std::condition_variable writerIdle_;
    std::vector<Change> queued_;  // handed over, not yet taken by the writer
    bool queuedClear_ = false;
    std::vector<Change> failed_;  // a failed background write, kept for the next save
    bool failedClear_ = false;
    bool writerBusy_ = false;
    bool writerStop_ = false;
    bool lastBackgroundOk_ = true;
    std::thread writer_;
};

}  // namespace platform
