/*
 * Claims a data folder for one running game through an flock on a file inside it. The open
 * descriptor is the whole state: acquire() stores it once the lock is taken, and release() unlocks
 * and closes it.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

DataFolderLock::~DataFolderLock() {
    release();
}

void DataFolderLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& error) {
    // A lock held from an earlier call goes first, so after InUse or Failed none is held.
    release();
    const std::string path = folder + "/" + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        ::close(fd);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close() may overwrite errno.
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Result::InUse;
        error = "cannot lock " + path + ": " + std::strerror(e);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

}  // namespace platform
