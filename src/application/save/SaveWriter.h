#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Kestrow::Application::Save {

// Writes the save file on a thread of its own so that the disk's flush never stalls a frame.
// Only the newest submitted bytes matter: a submission that arrives while an older one still
// waits replaces it. Submit, Flush and the destructor are for one (the main) thread.
class SaveWriter {
public:
    // Writes one file durably, saying why in `error` when it could not.
    using WriteFile = std::function<bool(const std::filesystem::path&, std::span<const uint8_t>, std::string&)>;

    // `write` unset: SaveFile::WriteAtomic.
    explicit SaveWriter(std::filesystem::path path, WriteFile write = nullptr);
    // Writes what is still pending, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands `bytes` to the writer and gives back an older buffer in its place (for reuse, so a
    // warm writer allocates nothing). Never waits for a write in progress. `stamp` is when the
    // record was taken (seconds of play), for Behind().
    void Submit(std::vector<uint8_t>& bytes, double stamp = 0);
    // Waits until everything submitted is written. False when the last write failed.
    bool Flush();
    // Writes `bytes` now on the calling thread, after whatever is pending.
    bool WriteNow(const std::vector<uint8_t>& bytes, double stamp = 0);
    // True while a submission waits or is being written and the newest record whose write has
    // ended was taken more than `maxLag` before `now`: the file lags that far behind the game.
    bool Behind(double now, double maxLag) const;
    // Number of completed writes and the message of the last failure (empty after a success).
    long long writes() const;
    std::string lastError() const;
    // False while the last write failed (a full or read-only disk).
    bool lastOk() const;

private:
    void Run();
    bool WriteLocked(const std::vector<uint8_t>& bytes, std::unique_lock<std::mutex>& lock);

    const std::filesystem::path path_;
    const WriteFile write_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<uint8_t> pending_;
    std::vector<uint8_t> writing_;
    double pendingStamp_ = 0;
    double writingStamp_ = 0;
    double doneStamp_ = 0;  // of the last write that ended, ok or not
    bool anyStamp_ = false;
    bool hasPending_ = false;
    bool busy_ = false;
    bool stop_ = false;
    bool lastOk_ = true;
    long long writes_ = 0;
    std::string lastError_;
    std::string loggedError_;
    std::thread thread_;
};

}  // namespace Kestrow::Application::Save
