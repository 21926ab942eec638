/*
 * Picks the folder for persistent data from three sources in falling priority and puts the chosen
 * one through the same preparation: make it absolute, normalise it, create it if missing, check
 * that it can be used. A source that was chosen but fails ends in an exception; the next one is
 * not tried.
 */
#include "platform/DataFolder.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string prepare(const std::string& raw, const std::string& source) {
    if (raw.empty()) throw std::runtime_error("data folder: the path from " + source + " is empty");
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(raw), ec);
    if (ec) throw std::runtime_error("data folder: cannot resolve \"" + raw + "\": " + ec.message());
    path = path.lexically_normal();
    // "dir/" normalises to "dir/" with an empty last part; drop it so file() joins cleanly.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();

    // A missing path may set ec as well, so not_found is tested before ec; the other order would
    // refuse a folder that just has to be created.
    fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        fs::create_directories(path, ec);
        if (ec) {
            throw std::runtime_error("data folder: cannot create " + path.string() + " (from " + source +
                                     "): " + ec.message());
        }
    } else if (ec) {
        throw std::runtime_error("data folder: cannot reach " + path.string() + ": " + ec.message());
    } else if (!fs::is_directory(status)) {
        throw std::runtime_error("data folder: " + path.string() + " (from " + source +
                                 ") exists and is not a folder");
    }
    // X_OK on a directory is the right to reach the files inside it, so read and write alone are
    // not enough.
    if (::access(path.c_str(), R_OK | W_OK | X_OK) != 0) {
        throw std::runtime_error("data folder: " + path.string() + " is not writable");
    }
    return path.string();
}

}  // namespace

DataFolder DataFolder::resolve(const std::optional<std::string>& explicitPath) {
    if (explicitPath) return DataFolder(prepare(*explicitPath, "--data-dir"), "--data-dir");

    const char* env = std::getenv(kEnvironmentVariable);
    if (env && *env) return DataFolder(prepare(env, kEnvironmentVariable), kEnvironmentVariable);

    // Needs no SDL_Init; SDL creates the folder itself.
    char* pref = SDL_GetPrefPath("Kestrow", "Rollmerge");
    if (!pref) {
        throw std::runtime_error(std::string("data folder: no preference path from SDL (") + SDL_GetError() +
                                 "); pass --data-dir or set " + kEnvironmentVariable);
    }
    std::string raw = pref;
    SDL_free(pref);
    return DataFolder(prepare(raw, "SDL"), "SDL");
}

std::string DataFolder::file(std::string_view relative) const {
    std::string out = path_;
    // A root folder keeps its slash: "/" with "a.txt" gives "/a.txt", while "/data" gives
    // "/data/a.txt".
    if (out.empty() || out.back() != '/') out += '/';
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    out += relative;
    return out;
}

}  // namespace platform
