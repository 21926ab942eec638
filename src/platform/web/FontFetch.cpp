/*
 * Downloads a font into the browser build's file system when its path is first requested. A
 * request returns at once; when the download ends, the load callback records the path, and later
 * requests for it answer true. The arrival count lets callers notice that text may need laying out
 * again.
 */
#include "platform/web/FontFetch.h"

#include <set>

#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {

constexpr const char* kCjkFile = "wqy-microhei.ttc";
constexpr const char* kCjkFolder = "/usr/share/fonts/truetype/wqy";

std::set<std::string, std::less<>>& asked() {
    static std::set<std::string, std::less<>> paths;
    return paths;
}
std::set<std::string, std::less<>>& present() {
    static std::set<std::string, std::less<>> paths;
    return paths;
}
int g_arrived = 0;

#ifdef __EMSCRIPTEN__
void onLoad(const char* file) {
    // The callback gets the destination path passed to the download, the same string that
    // request() looks up.
    present().insert(file);
    ++g_arrived;
    LOG_INFO("text: font %s arrived", file);
}

void onError(const char* file) {
    // The text stays without those glyphs; a reload tries again.
    LOG_WARN("text: font %s could not be downloaded", file);
}
#endif

}  // namespace

bool FontFetch::canFetch() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

std::string FontFetch::cjkFontPath() {
    return std::string(kCjkFolder) + "/" + kCjkFile;
}

bool FontFetch::request(const std::string& path) {
    if (present().count(path)) return true;
    // Inserting succeeds only once per path, so repeated calls while a download runs, or after it
    // failed, start nothing.
    if (!canFetch() || !asked().insert(path).second) return false;
#ifdef __EMSCRIPTEN__
    // The page's fonts/ folder holds the file under its own name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string folder = path.substr(0, path.find_last_of('/'));
    const std::string url = "fonts/" + name;
    EM_ASM({ FS.mkdirTree(UTF8ToString($0)); }, folder.c_str());
    LOG_INFO("text: fetching %s", url.c_str());
    emscripten_async_wget(url.c_str(), path.c_str(), onLoad, onError);
#endif
    return false;
}

int FontFetch::arrived() {
    return g_arrived;
}

}  // namespace platform
