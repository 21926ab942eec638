#include "application/save/SaveWriter.h"

#include "application/save/SaveFile.h"
#include "platform/Log.h"

namespace Kestrow::Application::Save {

SaveWriter::SaveWriter(std::filesystem::path path, WriteFile write)
    : path_(std::move(path)), write_(write ? std::move(write) : WriteFile(&SaveFile::WriteAtomic)) {}

SaveWriter::~SaveWriter() {
    {
        std::unique_lock lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // A submission the thread did not take (it was never started, or stopped first).
    std::unique_lock lock(mutex_);
    if (hasPending_) {
        hasPending_ = false;
        writing_.swap(pending_);
        WriteLocked(writing_, lock);
    }
}

void SaveWriter::Submit(std::vector<uint8_t>& bytes, double stamp) {
    {
        std::unique_lock lock(mutex_);
        pending_.swap(bytes);
        pendingStamp_ = stamp;
        // Before the first write the file holds the loaded record: lag counts from the first.
        if (!anyStamp_) doneStamp_ = stamp;
        anyStamp_ = true;
        hasPending_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

bool SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !hasPending_ && !busy_; });
    return lastOk_;
}

bool SaveWriter::WriteNow(const std::vector<uint8_t>& bytes, double stamp) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_; });
    // The newer bytes supersede anything still waiting.
    hasPending_ = false;
    busy_ = true;
    bool ok = WriteLocked(bytes, lock);
    doneStamp_ = stamp;
    anyStamp_ = true;
    busy_ = false;
    idle_.notify_all();
    return ok;
}

bool SaveWriter::Behind(double now, double maxLag) const {
    std::unique_lock lock(mutex_);
    return (hasPending_ || busy_) && now - doneStamp_ > maxLag;
}

long long SaveWriter::writes() const {
    std::unique_lock lock(mutex_);
    return writes_;
}

bool SaveWriter::lastOk() const {
    std::unique_lock lock(mutex_);
    return lastOk_;
}

std::string SaveWriter::lastError() const {
    std::unique_lock lock(mutex_);
    return lastError_;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return hasPending_ || stop_; });
        if (!hasPending_) return;
        hasPending_ = false;
        writing_.swap(pending_);
        writingStamp_ = pendingStamp_;
        busy_ = true;
        WriteLocked(writing_, lock);
        doneStamp_ = writingStamp_;
        busy_ = false;
        idle_.notify_all();
    }
}

// Called with the lock held; releases it around the disk work. Only one write runs at a time
// (busy_ keeps WriteNow and the thread apart).
bool SaveWriter::WriteLocked(const std::vector<uint8_t>& bytes, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    bool ok = !ec;
    if (ec) error = "cannot create " + path_.parent_path().string() + ": " + ec.message();
    if (ok) ok = write_(path_, bytes, error);
    lock.lock();
    lastOk_ = ok;
    if (ok) {
        ++writes_;
        if (!loggedError_.empty()) LOG_INFO("Save: %s is written again", path_.c_str());
        loggedError_.clear();
        lastError_.clear();
    } else {
        lastError_ = error;
        // A full or read-only disk fails every second: say it once until it changes.
        if (error != loggedError_) LOG_ERROR("Save: %s", error.c_str());
        loggedError_ = error;
    }
    return ok;
}

}  // namespace Kestrow::Application::Save
