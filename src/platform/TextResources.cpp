/*
 * Turns a resource path into a file under a root directory and loads that file whole, as raw
 * bytes. read() depends on resolve(), which checks the path and then probes the disk; nothing is
 * cached, so each read sees the file as it is at that moment.
 */
#include "platform/TextResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace platform {

TextResources::TextResources(std::string root) : root_(std::move(root)) {}

std::string TextResources::resolve(std::string_view path) const {
    // Resource paths come from the game's own code; refuse anything that climbs out of the root.
    fs::path relative{std::string(path)};
    if (relative.is_absolute()) return {};
    for (const auto& part : relative) {
        if (part == "..") return {};
    }
    fs::path base = fs::path(root_) / relative;
    std::error_code ec;
    if (relative.has_extension() && fs::is_regular_file(base, ec)) return base.string();
    // Also reached when a path with a dot matched no file: "a.b" is then tried as a.b.tsv, a.b.txt
    // and a.b.json.
    for (const char* ext : {".tsv", ".txt", ".json"}) {
        fs::path candidate = base;
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::optional<std::string> TextResources::read(std::string_view path) const {
    std::string file = resolve(path);
    if (file.empty()) {
        LOG_WARN("text resource '%.*s' not found under %s", static_cast<int>(path.size()), path.data(),
                 root_.c_str());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LOG_WARN("text resource %s cannot be opened", file.c_str());
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file gives an empty string, not nullopt, so callers can tell it from a missing one.
    return out.str();
}

std::string TextResources::defaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, the fixed fallback below decides.
    if (!ec) {
        fs::path beside = exe.parent_path() / "data";
        if (fs::is_directory(beside / "Config", ec)) return beside.string();
    }
#ifdef ROLLMERGE_DEFAULT_DATA
    return ROLLMERGE_DEFAULT_DATA;
#else
    return "data";
#endif
}

}  // namespace platform
