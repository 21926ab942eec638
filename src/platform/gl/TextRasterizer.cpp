/*
 * Measures, fits and draws UTF-8 text with SDL_ttf. wrapLines cuts the text into lines, splitRuns
 * cuts a line into runs of one font face and one direction level, and lineWidth adds up the runs;
 * measure, fit and render share these steps, so a size found by fit matches what render draws.
 * Opened fonts are cached and stamped with the number of the current call, which CallScope
 * advances. A font stamped in the running call is not resized for another use, and the cache may
 * exceed its bound until the outermost scope ends.
 */
#include "platform/gl/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"
#include "platform/web/FontFetch.h"

namespace platform {

// Needs i < s.size(). It moves i forward by at least one byte, so loops over a string end even on
// malformed input; a bad or cut-off sequence gives U+FFFD and consumes one byte.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
    const uint8_t c = static_cast<uint8_t>(s[i]);
    // The leading bits tell how many continuation bytes follow; -1 marks a byte that cannot start
    // a character.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the first byte. For C3 A9, extra is 1 and the mask 0x1F:
    // C3 leaves 3, and 3 << 6 | 0x29 is 0xE9, the letter é.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const uint8_t cc = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool isRightToLeft(uint32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

namespace {

// Characters that take the font and direction of the text around them.
bool isNeutral(uint32_t c) {
    return c < 0x80 ? !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) : (c >= 0x2000 && c <= 0x206F);
}

std::string findFont(const char* file) {
    static const char* dirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy",
                                 "/usr/share/fonts/TTF", "/usr/share/fonts/truetype", "/usr/share/fonts"};
    // With an error_code the filesystem calls report a missing or unreadable folder here instead
    // of throwing.
    std::error_code ec;
    for (const char* d : dirs) {
        std::filesystem::path p = std::filesystem::path(d) / file;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    // Some distributions file fonts in other sub-folders.
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == file) return it->path().string();
    }
    return {};
}

}  // namespace

TextRasterizer::TextRasterizer() {
    // SDL_ttf is shared by the whole process, so ttfStarted_ records whether this object started
    // it and therefore has to quit it.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            LOG_ERROR("text: TTF_Init failed: %s", TTF_GetError());
            return;
        }
        ttfStarted_ = true;
    }
    std::string dejavu = findFont("DejaVuSans.ttf");
    std::string dejavuBold = findFont("DejaVuSans-Bold.ttf");
    std::string wqy = findFont("wqy-microhei.ttc");
    // The order of chain_ is the order of preference, and face 0 also sets the line spacing. A
    // missing bold file is replaced by the regular path; font() recognises the equal paths and
    // emboldens the glyphs itself.
    if (!dejavu.empty()) chain_.push_back({dejavu, dejavuBold.empty() ? dejavu : dejavuBold});
    if (!wqy.empty())
        chain_.push_back({wqy, wqy});
    else if (FontFetch::canFetch())
        lazyFont_ = FontFetch::cjkFontPath();
    else
        LOG_WARN("text: WenQuanYi Micro Hei not found; Chinese, Japanese and Korean text will be missing");
    if (chain_.empty()) LOG_ERROR("text: no font found (install fonts-dejavu-core)");
}

TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

std::vector<std::string> TextRasterizer::fontPaths() const {
    std::vector<std::string> out;
    for (const Face& f : chain_) out.push_back(f.regular);
    return out;
}

TextRasterizer::CallScope::CallScope(TextRasterizer& t) : t_(t) {
    // Scopes can nest, and only the outermost begins a new call number, so fonts fetched by an
    // outer caller stay protected during inner work.
    if (t_.callDepth_++ == 0) ++t_.call_;
}

bool TextRasterizer::refreshFonts() {
    if (lazyFont_.empty() || FontFetch::arrived() == fontsSeen_) return false;
    // Noted before the request, so if this font is still not there, the next try waits for another
    // arrival.
    fontsSeen_ = FontFetch::arrived();
    if (!FontFetch::request(lazyFont_)) return false;
    // Appending keeps the existing face indices, and with them the keys in fonts_, valid.
    chain_.push_back({lazyFont_, lazyFont_});
    lazyFont_.clear();
    // Characters that fell back to face 0 may exist in the new font, so their faces are looked up
    // afresh. The raised fontChanges_ in turn changes the key that LabelLayout compares.
    faceOf_.clear();
    ++fontChanges_;
    return true;
}

TextRasterizer::CallScope::~CallScope() {
    // Closing fonts waits for the outermost scope, since callers further out may still hold
    // TTF_Font pointers.
    if (--t_.callDepth_ == 0) t_.trim();
}

// face must be a valid index into chain_. The cache keeps ownership of the returned font, which
// may be closed or resized once the outermost CallScope has ended; null means that the file could
// not be opened.
TTF_Font* TextRasterizer::font(int face, int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    outline = std::clamp(outline, 0, 64);
    // The clamps above keep the fields apart: size in bits 0 to 15, outline in 16 to 31, bold in
    // bit 32 and face from bit 40 up.
    uint64_t key = (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(bold) << 32) |
                   (static_cast<uint64_t>(outline) << 16) | static_cast<uint64_t>(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        // The stamp both refreshes the font's age and marks it as in use for the rest of this
        // call.
        it->second.lastCall = call_;
        return it->second.font;
    }
    const Face& f = chain_[static_cast<size_t>(face)];
    const std::string& path = bold ? f.bold : f.regular;
    // Fonts are tagged with an index into files_, because TTF_SetFontSize can change an open
    // font's size but not its file.
    int file = static_cast<int>(std::find(files_.begin(), files_.end(), path) - files_.begin());
    if (file == static_cast<int>(files_.size())) files_.push_back(path);
    const bool synthetic = bold && f.bold == f.regular;

    // At the bound, the least recently used font of the same file that no caller holds (none
    // fetched during this call) is resized rather than a new one opened: a label animating
    // through many sizes reuses one font instead of parsing the file for each.
    TTF_Font* font = nullptr;
    if (fonts_.size() >= kMaxOpenFonts) {
        auto victim = fonts_.end();
        for (auto c = fonts_.begin(); c != fonts_.end(); ++c) {
            if (c->second.file != file || c->second.lastCall == call_) continue;
            if (victim == fonts_.end() || c->second.lastCall < victim->second.lastCall) victim = c;
        }
        // If the resize fails, the victim keeps its entry and a new font is opened below.
        if (victim != fonts_.end() && TTF_SetFontSize(victim->second.font, pixelSize) == 0) {
            font = victim->second.font;
            // The old entry must go, as the same pointer is stored again under the new key; with
            // both present it would be closed twice.
            fonts_.erase(victim);
        }
    }
    if (!font) {
        font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) {
            LOG_ERROR("text: cannot open %s: %s", path.c_str(), TTF_GetError());
            return nullptr;
        }
        ++opens_;
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // Set on both paths, since a reused font still carries the style and outline of its former
    // key.
    TTF_SetFontStyle(font, synthetic ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, CachedFont{font, file, call_});
    return font;
}

void TextRasterizer::trim() {
    // Drops the least recently used fonts first. This may close fonts fetched in the call that is
    // just ending, so no pointer may be kept beyond it.
    while (fonts_.size() > kMaxOpenFonts) {
        auto oldest = fonts_.begin();
        for (auto c = fonts_.begin(); c != fonts_.end(); ++c)
            if (c->second.lastCall < oldest->second.lastCall) oldest = c;
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
}

int TextRasterizer::faceFor(uint32_t cp) {
    auto it = faceOf_.find(cp);
    if (it != faceOf_.end()) return it->second;
    int face = -1;
    for (size_t i = 0; i < chain_.size(); ++i) {
        // Whether a glyph exists does not depend on size or weight, so one regular font per face
        // answers for all of them.
        TTF_Font* f = font(static_cast<int>(i), 32, false, 0);
        if (f && TTF_GlyphIsProvided32(f, cp)) {
            face = static_cast<int>(i);
            break;
        }
    }
    if (face < 0 && !lazyFont_.empty() && cp >= 0x2E80) {
        // Wide characters wait for the downloaded font: not remembered, asked again once it is in.
        FontFetch::request(lazyFont_);
        return 0;
    }
    // A character that no face provides is given to face 0, and that answer is remembered until
    // refreshFonts clears the table.
    face = std::max(face, 0);
    faceOf_.emplace(cp, face);
    return face;
}

// The runs come out in logical order, adjoin each other and cover the whole line; render puts them
// in visual order afterwards.
void TextRasterizer::splitRuns(std::string_view line, bool rtl, std::vector<Run>& runs) {
    runs.clear();
    bidi_.resolve(line, rtl, levels_);
    size_t i = 0;
    while (i < line.size()) {
        size_t start = i;
        uint32_t cp = decodeUtf8(line, i);
        // The level of the first byte is enough, as resolve gives all bytes of a code point the
        // same one.
        const uint8_t level = levels_[start];
        // Digits, spaces and ASCII punctuation stay with the face before them, so "金 5" is one run
        // instead of changing font for the digit. At the start of a line there is no such face,
        // and the character is looked up itself.
        int face = isNeutral(cp) && !runs.empty() ? runs.back().face : faceFor(cp);
        if (!runs.empty() && runs.back().face == face && runs.back().level == level) {
            runs.back().end = i;
        } else {
            runs.push_back({start, i, face, level});
        }
    }
}

namespace {

void applyDirection(TTF_Font* f, bool rtl) {
    // Direction and script stay set on the cached font, so they are applied again before a run is
    // measured or drawn; the previous run may have gone the other way.
    TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, rtl ? "Arab" : "Zyyy");
}

// Wide (Chinese, Japanese, Korean) characters break anywhere.
bool isWide(uint32_t c) {
    return c >= 0x2E80;
}

// Punctuation that never starts a line; it stays with the text before it.
bool isClosing(uint32_t c) {
    switch (c) {
        case ',':
        case '.':
        case '!':
        case '?':
        case ':':
        case ';':
        case ')':
        case '%':
        case 0x2026:  // …
        case 0x3001:  // 、
        case 0x3002:  // 。
        case 0x300D:  // 」
        case 0x300F:  // 』
        case 0x3011:  // 】
        case 0x300B:  // 》
        case 0x3009:  // 〉
        case 0x30FC:  // ー
        case 0x30FB:  // ・
        case 0xFF01:  // ！
        case 0xFF09:  // ）
        case 0xFF0C:  // ，
        case 0xFF1A:  // ：
        case 0xFF1B:  // ；
        case 0xFF1F:  // ？
            return true;
        default:
            return false;
    }
}

}  // namespace

// The order of runs does not matter for a sum, so no reordering is needed. The outline is left
// out, and callers add it. A run whose font is missing or cannot measure it counts as 0.
int TextRasterizer::lineWidth(std::string_view line, bool rtl, int pixelSize, bool bold) {
    std::vector<Run> runs;
    splitRuns(line, rtl, runs);
    int total = 0;
    std::string piece;
    for (const Run& r : runs) {
        TTF_Font* f = font(r.face, pixelSize, bold, 0);
        if (!f) continue;
        applyDirection(f, r.level & 1);
        piece.assign(line.substr(r.begin, r.end - r.begin));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, piece.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

void TextRasterizer::wrapLines(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                               std::vector<Line>& lines) {
    lines.clear();
    size_t start = 0;
    // Using <= lets a final newline produce an empty last line: "a\n" gives "a" and "", and an
    // empty text gives one empty line.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        const bool rtl = TextBidi::rightToLeft(para);
        // A wrapWidth of 0 or less turns wrapping off, leaving just the breaks at newlines.
        if (wrapWidth <= 0 || lineWidth(para, rtl, pixelSize, bold) <= wrapWidth) {
            lines.push_back({std::string(para), rtl});
        } else {
            // Break at spaces, or between any two wide characters, but never before closing
            // punctuation.
            std::string current;
            size_t i = 0;
            while (i < para.size()) {
                size_t tokenStart = i;
                uint32_t cp = decodeUtf8(para, i);
                // A token is one space, one wide character, or a stretch of other characters up to
                // the next of those.
                if (!isWide(cp) && cp != ' ') {
                    while (i < para.size()) {
                        size_t k = i;
                        uint32_t next = decodeUtf8(para, k);
                        if (next == ' ' || isWide(next)) break;
                        i = k;
                    }
                }
                // A space before closing punctuation ("CONTINUER ?") is no place to break either.
                bool glued = false;
                while (i < para.size()) {
                    size_t k = i;
                    if (!isClosing(decodeUtf8(para, k))) break;
                    // For "CONTINUER ?" the tokens are "CONTINUER" and " ?". The second began with
                    // a space and took in the mark, so it joins the line even if that makes it too
                    // wide.
                    glued = cp == ' ';
                    i = k;
                }
                std::string_view token = para.substr(tokenStart, i - tokenStart);
                std::string candidate = current + std::string(token);
                // The whole candidate is measured, since shaping and direction can make the joined
                // width differ from the sum of its tokens. A word wider than wrapWidth is not cut:
                // it starts a line of its own and overflows.
                if (!current.empty() && !glued && lineWidth(candidate, rtl, pixelSize, bold) > wrapWidth) {
                    while (!current.empty() && current.back() == ' ') current.pop_back();
                    lines.push_back({current, rtl});
                    // The space at which the line broke is dropped, so the next line does not
                    // start indented.
                    current = token == " " ? std::string() : std::string(token);
                } else {
                    current = std::move(candidate);
                }
            }
            while (!current.empty() && current.back() == ' ') current.pop_back();
            lines.push_back({current, rtl});
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

bool TextRasterizer::measure(std::string_view text, int pixelSize, bool bold, int& width, int& height) {
    width = height = 0;
    CallScope scope(*this);
    int lines = 0;
    if (!block(text, pixelSize, bold, 0, width, lines)) return false;
    // block has already obtained this font in the same call, so it cannot be null here.
    height = TTF_FontLineSkip(font(0, pixelSize, bold, 0)) * lines;
    return true;
}

bool TextRasterizer::block(std::string_view text, int pixelSize, bool bold, int wrapWidth, int& width,
                           int& lines) {
    width = lines = 0;
    if (chain_.empty() || !font(0, pixelSize, bold, 0)) return false;
    // lines_ is a shared buffer, overwritten by the next call of block.
    wrapLines(text, pixelSize, bold, wrapWidth, lines_);
    for (const Line& l : lines_) width = std::max(width, lineWidth(l.text, l.rtl, pixelSize, bold));
    lines = static_cast<int>(lines_.size());
    return true;
}

// Tries the design size first, then a smaller size without wrapping, then wrapped lines. True
// means that out holds a usable layout, not that it fits: out.fits tells that. False means no text
// or no usable font.
bool TextRasterizer::fit(std::string_view text, int designPx, int minPx, bool bold, int designOutlinePx,
                         int boxWidth, int boxHeight, bool wrap, TextFit& out) {
    out = TextFit{};
    if (chain_.empty() || text.empty()) return false;
    CallScope scope(*this);
    designPx = std::clamp(designPx, 4, 512);
    minPx = std::clamp(minPx, 4, designPx);
    // Lays the text out at one size; wrapped at the box width when `wrapped`.
    auto at = [&](int px, bool wrapped, TextFit& f) {
        f = TextFit{};
        f.pixelSize = px;
        // The outline shrinks with the text but stays at least 1 pixel: an outline of 3 designed
        // for size 40 becomes 1.5 at size 20, rounded to 2.
        f.outlinePx = designOutlinePx > 0
                          ? std::max(1, static_cast<int>(std::lround(static_cast<float>(designOutlinePx) *
                                                                     px / static_cast<float>(designPx))))
                          : 0;
        // Lines may use what the outline leaves on both sides: a box of 200 with an outline of 2
        // wraps at 196.
        f.wrapWidth = wrapped ? std::max(1, boxWidth - 2 * f.outlinePx) : 0;
        int w = 0, n = 0;
        if (!block(text, px, bold, f.wrapWidth, w, n)) return false;
        f.lines = n;
        f.width = w + 2 * f.outlinePx;
        f.height = TTF_FontLineSkip(font(0, px, bold, 0)) * n + 2 * f.outlinePx;
        // The width is tested for wrapped text too, because an uncut long word can still exceed
        // the box.
        f.fits = f.width <= boxWidth && f.height <= boxHeight;
        return true;
    };
    if (!at(designPx, false, out)) return false;
    if (out.fits) return true;

    // One line, shrunk: start from the size the overflow suggests and correct by whole pixels.
    TextFit single, probe;
    // The tighter of the two directions decides: a width of 500 in a box of 400 gives 0.8, so a
    // design size of 40 starts the search at 32 if the height asks for no less.
    const float ratio = std::min(static_cast<float>(boxWidth) / static_cast<float>(std::max(1, out.width)),
                                 static_cast<float>(boxHeight) / static_cast<float>(std::max(1, out.height)));
    int px = std::clamp(static_cast<int>(static_cast<float>(designPx) * ratio), minPx, designPx - 1);
    if (at(px, false, probe) && probe.fits) {
        // The estimate can be low because glyph widths do not scale exactly, so larger sizes are
        // tried until one fails.
        single = probe;
        while (px + 1 < designPx && at(px + 1, false, probe) && probe.fits) single = probe, ++px;
    } else {
        while (--px >= minPx)
            if (at(px, false, probe) && probe.fits) {
                single = probe;
                break;
            }
    }
    // A line that shrinks only a little is preferred to a broken one; below this share of the
    // design size, wrapping gets its chance.
    const bool singleGood = single.fits && static_cast<float>(single.pixelSize) >=
                                               static_cast<float>(designPx) * kShrinkBeforeWrap;
    if (!wrap || singleGood) {
        if (single.fits) {
            out = single;
            return true;
        }
        // Nothing fits, so the text is laid out at the smallest size allowed and may overflow.
        return at(minPx, false, out);
    }
    // Lines broken at the box width: the largest size at which the block fits.
    TextFit wrapped;
    // Wrapping is worth it only at a larger size than the single line, so the search starts just
    // above that. It halves the range, taking it that sizes below a fitting one fit too: from 21
    // to 40 it tries 30, then goes on in 31 to 40 or 21 to 29.
    int lo = std::max(minPx, single.fits ? single.pixelSize + 1 : minPx), hi = designPx;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (at(mid, true, probe) && probe.fits) {
            wrapped = probe;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (wrapped.fits && (!single.fits || wrapped.pixelSize > single.pixelSize)) {
        out = wrapped;
        return true;
    }
    if (single.fits) {
        out = single;
        return true;
    }
    return at(minPx, true, out);
}

// Writes two bytes per pixel, fill coverage and then outline coverage, with row 0 at the top.
// Passing the pixelSize, outlinePx and wrapWidth that fit returned gives the same line breaks
// again.
bool TextRasterizer::render(std::string_view text, int pixelSize, bool bold, int outlinePx, int wrapWidth,
                            int align, TextBitmap& out) {
    out.width = out.height = 0;
    out.coverage.clear();
    if (chain_.empty() || text.empty()) return false;
    CallScope scope(*this);
    TTF_Font* primary = font(0, pixelSize, bold, 0);
    if (!primary) return false;
    std::vector<Line> lines;
    wrapLines(text, pixelSize, bold, wrapWidth, lines);
    // Spacing and baseline come from face 0 for all lines, whatever faces their runs use.
    const int lineSkip = TTF_FontLineSkip(primary);
    const int ascent = TTF_FontAscent(primary);
    std::vector<int> widths;
    int maxWidth = 0;
    for (const Line& l : lines) {
        widths.push_back(lineWidth(l.text, l.rtl, pixelSize, bold));
        maxWidth = std::max(maxWidth, widths.back());
    }
    const int pad = outlinePx;
    // Besides the outline there is a border of one pixel on each side: a text 100 wide with an
    // outline of 2 gives 106.
    out.width = maxWidth + 2 * pad + 2;
    out.height = lineSkip * static_cast<int>(lines.size()) + 2 * pad + 2;
    // No line has any width, so there is nothing to draw; the size is already set by then, but
    // coverage is empty.
    if (out.width <= 2 + 2 * pad) return false;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height * 2, 0);

    // Copies the alpha of a rendered run into one channel at (x, y) = top-left.
    auto blit = [&](SDL_Surface* s, int x, int y, int channel) {
        // In this format the alpha is the top byte of each 32-bit pixel, which the shift by 24
        // below relies on.
        SDL_Surface* conv = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!conv) return;
        SDL_LockSurface(conv);
        for (int row = 0; row < conv->h; ++row) {
            int ty = y + row;
            // Glyphs may reach beyond their measured box, so pixels outside the bitmap are
            // skipped.
            if (ty < 0 || ty >= out.height) continue;
            const uint32_t* src = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(row) * conv->pitch);
            for (int col = 0; col < conv->w; ++col) {
                int tx = x + col;
                if (tx < 0 || tx >= out.width) continue;
                uint8_t a = static_cast<uint8_t>(src[col] >> 24);
                uint8_t& dst = out.coverage[(static_cast<size_t>(ty) * out.width + tx) * 2 + channel];
                // Taking the maximum keeps the transparent part of one run from erasing a
                // neighbour it overlaps.
                dst = std::max(dst, a);
            }
        }
        SDL_UnlockSurface(conv);
        // Frees just the converted copy; the caller frees the surface it passed in.
        if (conv != s) SDL_FreeSurface(conv);
    };

    std::vector<Run> runs;
    std::vector<uint8_t> runLevels;
    std::vector<int> order;
    std::string piece;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::string& line = lines[li].text;
        const bool rtlLine = lines[li].rtl;
        // Runs in visual order; HarfBuzz orders the glyphs inside each one.
        splitRuns(line, rtlLine, runs);
        runLevels.clear();
        for (const Run& r : runs) runLevels.push_back(r.level);
        TextBidi::reorder(runLevels, order);
        int x = pad + 1;
        if (align == 1) x += (maxWidth - widths[li]) / 2;
        // Right-to-left lines of wrapped text go to the right even with align 0. With maxWidth
        // 100, a line of 60 is moved by 40 here and by 20 when centred.
        if (align == 2 || (align == 0 && rtlLine && wrapWidth > 0)) x += maxWidth - widths[li];
        int lineTop = pad + 1 + static_cast<int>(li) * lineSkip;
        for (int index : order) {
            const Run& r = runs[static_cast<size_t>(index)];
            piece.assign(line.substr(r.begin, r.end - r.begin));
            TTF_Font* f = font(r.face, pixelSize, bold, 0);
            if (!f || piece.empty()) continue;
            applyDirection(f, r.level & 1);
            int w = 0, h = 0;
            TTF_SizeUTF8(f, piece.c_str(), &w, &h);
            // Puts all faces on one baseline: if face 0 has an ascent of 30 and this font 26, its
            // surface starts 4 pixels lower.
            int y = lineTop + ascent - TTF_FontAscent(f);
            if (outlinePx > 0) {
                // This fetch cannot resize f, which already carries the stamp of the current call.
                if (TTF_Font* of = font(r.face, pixelSize, bold, outlinePx)) {
                    applyDirection(of, r.level & 1);
                    if (SDL_Surface* s = TTF_RenderUTF8_Blended(of, piece.c_str(), white)) {
                        // The outlined surface is larger by the outline on each side, so it starts
                        // that much further up and left to lie centred under the fill.
                        blit(s, x - outlinePx, y - outlinePx, 1);
                        SDL_FreeSurface(s);
                    }
                }
            }
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, piece.c_str(), white)) {
                blit(s, x, y, 0);
                SDL_FreeSurface(s);
            }
            // Advances by the width without outline, as lineWidth does, so the runs end where the
            // measured line does.
            x += w;
        }
    }
    return true;
}

}  // namespace platform
