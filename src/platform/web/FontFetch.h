#pragma once

#include <string>

namespace platform {

// Fonts the browser build downloads only when text needs them: the font for Chinese, Japanese
// and Korean is 5 MB, more than the rest of the game together. Elsewhere every font is on the
// machine and nothing is fetched.
class FontFetch {
public:
    // True where missing fonts can be fetched (the browser).
    static bool canFetch();
    // Where the text code looks for the font of Chinese, Japanese and Korean.
    static std::string cjkFontPath();
    // Starts fetching the font for `path` (once); true once it is there.
    static bool request(const std::string& path);
    // Fonts that have arrived so far; text laid out before it changed may lack glyphs.
    static int arrived();
};

}  // namespace platform
