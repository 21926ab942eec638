#pragma once

#include <string>

namespace platform {

// An advisory lock (flock) on a data folder, so that two copies of the game never write the
// same save. Released when the object goes or the process ends, however it ends.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "rollmerge.lock";
    enum class Result { Held, InUse, Failed };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `folder` without waiting. InUse: another process holds it. Failed: the
    // lock file could not be made (error says why); the caller may go on unlocked.
    Result acquire(const std::string& folder, std::string& error);
    void release();

private:
    int fd_ = -1;
};

}  // namespace platform
