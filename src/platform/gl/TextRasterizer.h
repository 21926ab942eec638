#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gl/TextBidi.h"
#include "platform/ui/TextFit.h"

struct _TTF_Font;

namespace platform {

// A block of text as coverage: two bytes per pixel, fill then outline, row 0 at the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// Lays out and draws UTF-8 text with SDL_ttf and a chain of fallback fonts found on the machine
// (DejaVu Sans, then WenQuanYi Micro Hei for Chinese, Japanese and Korean). Lines are ordered by
// the bidirectional algorithm (TextBidi) and each run is shaped by HarfBuzz through SDL_ttf.
class TextRasterizer {
public:
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // False when no font could be found; text is then not drawn.
    bool available() const { return !chain_.empty(); }
    // Takes in fonts that were downloaded since the last call (the browser build fetches the one
    // for Chinese, Japanese and Korean when such text is first drawn). True when the fallback
    // chain changed: text rendered or laid out before may lack glyphs.
    bool refreshFonts();
    // How often the chain changed; part of every cached layout's key.
    int fontChanges() const { return fontChanges_; }
    // Paths of the fonts in fallback order (regular faces).
    std::vector<std::string> fontPaths() const;

    // align: 0 left, 1 centre, 2 right. wrapWidth 0 keeps lines unbroken.
    bool render(std::string_view text, int pixelSize, bool bold, int outlinePx, int wrapWidth, int align,
                TextBitmap& out);
    // Width and height in pixels of the unwrapped text.
    bool measure(std::string_view text, int pixelSize, bool bold, int& width, int& height);
    // The largest layout of `text` inside boxWidth x boxHeight pixels: one line at designPx when
    // it fits; else the larger of one shrunk line and lines broken at the box width (when `wrap`),
    // a shrunk line winning while it keeps most of the size; never below minPx. The outline
    // scales with the size. When nothing fits, the layout at minPx with fits = false.
    bool fit(std::string_view text, int designPx, int minPx, bool bold, int designOutlinePx, int boxWidth,
             int boxHeight, bool wrap, TextFit& out);
    // One line shrinks rather than wraps while it keeps this share of the design size.
    static constexpr float kShrinkBeforeWrap = 0.8f;

    // Open font objects (one per face, style, size and outline); at most kMaxOpenFonts between
    // calls. Fonts are opened again only when no cached one of the same file can be resized.
    static constexpr size_t kMaxOpenFonts = 32;
    size_t openFonts() const { return fonts_.size(); }
    int fontOpens() const { return opens_; }

private:
    struct Face {
        std::string regular;
        std::string bold;
    };
    struct Run {
        size_t begin;
        size_t end;
        int face;
        uint8_t level;  // bidirectional level: odd is right to left
    };
    struct Line {
        std::string text;
        bool rtl = false;  // direction of its paragraph
    };

    struct CachedFont {
        _TTF_Font* font = nullptr;
        int file = 0;  // index into files_: fonts of one file can be resized into each other
        uint64_t lastCall = 0;
    };
    // Marks a public call: every font fetched during it stays open until the outermost call
    // returns, because the layout code keeps the pointers it fetched.
    class CallScope {
    public:
        explicit CallScope(TextRasterizer& t);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        TextRasterizer& t_;
    };

    // Valid until the outermost public call returns.
    _TTF_Font* font(int face, int pixelSize, bool bold, int outline);
    // Closes the least recently used fonts beyond the bound; only between calls.
    void trim();
    int faceFor(uint32_t codepoint);
    void splitRuns(std::string_view line, bool rtl, std::vector<Run>& runs);
    int lineWidth(std::string_view line, bool rtl, int pixelSize, bool bold);
    void wrapLines(std::string_view text, int pixelSize, bool bold, int wrapWidth, std::vector<Line>& lines);
    // The block of `text` at one size: widest line and line count; false without fonts.
    bool block(std::string_view text, int pixelSize, bool bold, int wrapWidth, int& width, int& lines);

    std::vector<Face> chain_;
    std::unordered_map<uint64_t, CachedFont> fonts_;
    std::vector<std::string> files_;
    uint64_t call_ = 0;  // number of the outermost public call under way (or the last one)
    int callDepth_ = 0;
    int opens_ = 0;
    std::unordered_map<uint32_t, int> faceOf_;
    TextBidi bidi_;
    std::vector<uint8_t> levels_;
    std::vector<Line> lines_;
    bool ttfStarted_ = false;
    std::string lazyFont_;  // a font that is fetched when first needed (empty: none)
    int fontsSeen_ = 0;
    int fontChanges_ = 0;
};

// Decodes one UTF-8 code point at `i`, advancing it; malformed bytes give U+FFFD.
uint32_t decodeUtf8(std::string_view s, size_t& i);
bool isRightToLeft(uint32_t codepoint);

}  // namespace platform
