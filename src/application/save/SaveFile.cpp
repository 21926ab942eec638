/*
 * Reads, replaces and moves save files through POSIX calls, so that a crash or a failed call does
 * not cost the last good record. A write goes to a temporary beside the target, is synced, and
 * only then takes the target's name by rename, with the old file kept as backup. Names that must
 * be free are first cleared of directories, FIFOs and the like by moving these aside. No state is
 * kept between calls; failures come back as a result value plus a message built from errno or the
 * file's kind.
 */
#include "application/save/SaveFile.h"

// fsync and directory sync have no standard C++ form; this file is the only POSIX user in the
// game code and moves into the platform layer's file service once there is one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/Log.h"

namespace Kestrow::Application::Save {

namespace {

// Reads errno at the time of the call, so it has to run before any cleanup call that may overwrite
// errno.
std::string sysError(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// write() may accept only part of the data. With 700 bytes and a first result of 500, the next
// call starts at offset 500 with 200 left. An interrupted call is repeated from the same offset,
// and an empty span succeeds without writing.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so it is the folder that must be synced for the new
// name to survive a power loss. A bare file name has an empty parent path, which stands for the
// current directory.
bool syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

SaveFile::ReadResult SaveFile::Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                                    std::string& error) {
    bytes.clear();
    // Non-blocking, so that a FIFO in the save's place cannot hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A missing file is a normal outcome with its own result, and error stays untouched.
        if (errno == ENOENT) return ReadResult::Missing;
        if (errno == EISDIR) {
            error = path.string() + " is a directory, not a save file";
            return ReadResult::NotRegular;
        }
        error = sysError("cannot open", path);
        return ReadResult::Failed;
    }
    struct stat st {};
    // Kind and size are taken from the open descriptor, not the path, so they describe the very
    // file that is read below even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        error = sysError("cannot inspect", path);
        ::close(fd);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path.string() + " is not a regular file (" + KindOf(st.st_mode) + ")";
        ::close(fd);
        return ReadResult::NotRegular;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory. Exactly 1048576
    // bytes still passes.
    if (static_cast<unsigned long long>(st.st_size) > kMaxBytes) {
        error = path.string() + " is " + std::to_string(st.st_size) + " bytes, too large";
        ::close(fd);
        return ReadResult::TooLarge;
    }
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // Reads up to the size seen by fstat; bytes appended after that are not picked up.
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = sysError("cannot read", path);
            ::close(fd);
            bytes.clear();
            return ReadResult::Failed;
        }
        if (n == 0) break;  // shrank while reading: parse what is there
        done += static_cast<size_t>(n);
    }
    // Drops the zero-filled tail left when the file ended early, so the caller sees only bytes
    // that were really read.
    bytes.resize(done);
    ::close(fd);
    return ReadResult::Ok;
}

const char* SaveFile::KindOf(unsigned mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a plain file";
}

bool SaveFile::ClearWay(const std::filesystem::path& path, std::string& error) {
    struct stat st {};
    // lstat looks at the name itself, so a symbolic link counts as non-regular even when it points
    // to a regular file, and a dangling one is still found.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        error = sysError("cannot inspect", path);
        return false;
    }
    // A regular file may stay, since the callers' open or rename can replace it.
    if (S_ISREG(st.st_mode)) return true;
    std::string moveError;
    auto aside = SetAside(path, static_cast<long long>(::time(nullptr)), moveError);
    if (aside.empty()) {
        error = path.string() + " is " + KindOf(st.st_mode) + " and could not be moved away: " + moveError;
        return false;
    }
    LOG_WARN("Save: %s was %s in the way of the save; moved to %s", path.c_str(), KindOf(st.st_mode),
             aside.c_str());
    return true;
}

// Expects the temporary to exist and to be complete, as its content is not examined here. The
// steps match the end of WriteAtomic.
bool SaveFile::FinishInterrupted(const std::filesystem::path& path, std::string& error) {
    const auto temporary = TemporaryOf(path);
    const auto backup = BackupOf(path);
    if (!ClearWay(backup, error)) return false;
    // After a crash between the two renames path is absent; ENOENT then leaves the existing backup
    // alone and the next rename fills the gap.
    if (::rename(path.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
        error = sysError("cannot keep the previous file as", backup);
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = sysError("cannot rename the complete temporary to", path);
        return false;
    }
    if (!syncFolder(path.parent_path())) {
        error = sysError("cannot sync the folder of", path);
        return false;
    }
    return true;
}

bool SaveFile::WriteAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                           std::string& error) {
    const auto temporary = TemporaryOf(path);
    const auto backup = BackupOf(path);
    // A directory or FIFO under the temporary's or the backup's name would block every save.
    if (!ClearWay(temporary, error) || !ClearWay(backup, error)) return false;
    // O_TRUNC discards whatever a former save left under this name, so an interrupted save worth
    // keeping has to be finished before this call.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = sysError("cannot create", temporary);
        return false;
    }
    // The data must be on disk before the renames; otherwise a power loss could leave the final
    // name pointing at an incomplete file.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        // The message is built first because close and unlink may change errno.
        error = sysError("cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    // Some file systems report a delayed write error only at close, so the current file is not
    // touched until this succeeds.
    if (::close(fd) != 0) {
        error = sysError("cannot close", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    // The current file becomes the backup; a crash between the two renames leaves the backup
    // and the complete temporary, and the loader falls back to the backup.
    if (::rename(path.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
        error = sysError("cannot keep the previous file as", backup);
        ::unlink(temporary.c_str());
        return false;
    }
    // On failure the temporary is kept, unlike in the earlier steps: the old file is already the
    // backup, and the temporary holds the only copy of the new record.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = sysError("cannot rename the new file to", path);
        return false;
    }
    if (!syncFolder(path.parent_path())) {
        error = sysError("cannot sync the folder of", path);
        return false;
    }
    return true;
}

// Tries up to 10000 names. With stamp 1700000000 the suffix is ".damaged-1700000000", then the
// same with "-1", up to "-9999".
std::filesystem::path SaveFile::SetAside(const std::filesystem::path& path, long long stamp,
                                         std::string& error) {
    const std::string base = path.string() + ".damaged-" + std::to_string(stamp);
    for (int n = 0; n < 10000; ++n) {
        std::filesystem::path target = n == 0 ? base : base + "-" + std::to_string(n);
        // link() refuses to replace an existing name, so nothing is ever overwritten.
        if (::link(path.c_str(), target.c_str()) == 0) {
            // link gave the file a second name, so the move is complete only once the old name is
            // gone.
            if (::unlink(path.c_str()) != 0) {
                error = sysError("cannot remove the damaged name", path);
                return {};
            }
            syncFolder(path.parent_path());
            return target;
        }
        if (errno == EEXIST) continue;
        // File systems without hard links: a checked rename is the next best thing.
        std::error_code ec;
        // Directories also come this way, because they cannot be hard-linked. rename would replace
        // an existing file, hence the check before it.
        if (!std::filesystem::exists(target, ec) && ::rename(path.c_str(), target.c_str()) == 0) {
            syncFolder(path.parent_path());
            return target;
        }
        // If the target exists by now, the loop goes on to the next number; if not, the rename
        // itself failed and another name would not help.
        if (!std::filesystem::exists(target, ec)) {
            error = sysError("cannot set aside", path);
            return {};
        }
    }
    error = "no free name to set aside " + path.string();
    return {};
}

}  // namespace Kestrow::Application::Save
