#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Kestrow::Application::Save {

// Durable file operations for the save: whole-file reads with a size cap, atomic replacement
// that keeps the previous file as "<name>.bak", and setting a damaged file aside without ever
// replacing another file.
class SaveFile {
public:
    // The real record is under 1 KiB; anything this large is not ours.
    static constexpr size_t kMaxBytes = 1 << 20;

    // Failed: the file exists but could not be opened or read (permissions, I/O); its content
    // is unknown and it must be left alone. NotRegular: a directory, FIFO, device or socket.
    enum class ReadResult { Ok, Missing, Failed, NotRegular, TooLarge };

    // Never blocks: a FIFO is reported, not opened for reading.
    static ReadResult Read(const std::filesystem::path& path, std::vector<uint8_t>& bytes,
                           std::string& error);

    // Writes "<path>.tmp" and fsyncs it, renames the current file (if any) to "<path>.bak",
    // renames the temporary over path and fsyncs the folder. At every moment either path or
    // its backup is a complete file.
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                            std::string& error);

    // Completes a save interrupted between its two renames: the complete "<path>.tmp" becomes
    // path and the current path (if any) the backup, so that the next save's temporary never
    // overwrites the only copy of the newest record.
    static bool FinishInterrupted(const std::filesystem::path& path, std::string& error);

    // Renames path to "<path>.damaged-<stamp>", adding "-1", "-2", ... when that name is taken.
    // Returns the new path, or an empty path (and error) when the file could not be moved.
    static std::filesystem::path SetAside(const std::filesystem::path& path, long long stamp,
                                          std::string& error);

    // Moves a non-regular file at `path` aside (see SetAside). True when the name is free or a
    // regular file.
    static bool ClearWay(const std::filesystem::path& path, std::string& error);
    static const char* KindOf(unsigned mode);

    static std::filesystem::path BackupOf(const std::filesystem::path& path) {
        return path.string() + ".bak";
    }
    static std::filesystem::path TemporaryOf(const std::filesystem::path& path) {
        return path.string() + ".tmp";
    }
};

}  // namespace Kestrow::Application::Save
