#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The folder where the game keeps what persists (preferences, the save file, analytics).
class DataFolder {
public:
    // Environment variable that chooses the folder when no explicit path is given.
    static constexpr const char* kEnvironmentVariable = "ROLLMERGE_DATA_DIR";

    // Resolves the folder: `explicitPath` (from --data-dir) when given, else the environment
    // variable (an empty value counts as unset), else SDL's preference path. Creates it when
    // missing. Throws std::runtime_error with a message for the user when there is no usable
    // folder (an empty explicit path, a file in the way, no permission).
    static DataFolder resolve(const std::optional<std::string>& explicitPath);

    // Absolute path, without a trailing separator.
    const std::string& path() const { return path_; }
    // `relative` inside the folder.
    std::string file(std::string_view relative) const;
    // Where the path came from, for the start-up log: "--data-dir", the variable or "SDL".
    const std::string& source() const { return source_; }

private:
    DataFolder(std::string path, std::string source) : path_(std::move(path)), source_(std::move(source)) {}
    std::string path_;
    std::string source_;
};

}  // namespace platform
