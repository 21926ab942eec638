#include "platform/gl/TextBidi.h"

#include <algorithm>

#include "platform/gl/TextRasterizer.h"

namespace platform {

namespace {

// Bidirectional character types (the subset plain one-line text needs).
enum Type : uint8_t { L, R, AL, EN, ES, ET, AN, CS, NSM, WS, ON, S };

bool in(uint32_t c, uint32_t lo, uint32_t hi) {
    return c >= lo && c <= hi;
}

Type typeOf(uint32_t c) {
    if (c < 0x80) {
        if (in(c, '0', '9')) return EN;
        if (in(c, 'A', 'Z') || in(c, 'a', 'z')) return L;
        switch (c) {
            case '+':
            case '-':
                return ES;
            case '#':
            case '$':
            case '%':
                return ET;
            case ',':
            case '.':
            case '/':
            case ':':
                return CS;
            case ' ':
                return WS;
            case '\t':
                return S;
            default:
                return ON;
        }
    }
    if (c == 0xA0 || c == 0x202F || c == 0x2044 || c == 0x060C) return CS;
    if (in(c, 0xA2, 0xA5) || c == 0xB0 || c == 0xB1 || c == 0x066A || in(c, 0x2030, 0x2034) ||
        in(c, 0x20A0, 0x20CF))
        return ET;
    if (in(c, 0xA1, 0xBF) || c == 0xD7 || c == 0xF7) return ON;
    if (in(c, 0x0300, 0x036F) || in(c, 0x0591, 0x05BD) || c == 0x05BF || in(c, 0x05C1, 0x05C2) ||
        in(c, 0x05C4, 0x05C5) || c == 0x05C7 || in(c, 0x0610, 0x061A) || in(c, 0x064B, 0x065F) ||
        c == 0x0670 || in(c, 0x06D6, 0x06DC) || in(c, 0x06DF, 0x06E4) || in(c, 0x06E7, 0x06E8) ||
        in(c, 0x06EA, 0x06ED))
        return NSM;
    if (in(c, 0x0660, 0x0669) || in(c, 0x066B, 0x066C)) return AN;
    if (in(c, 0x06F0, 0x06F9)) return EN;
    if (in(c, 0x0590, 0x05FF) || in(c, 0x07C0, 0x085F) || in(c, 0xFB1D, 0xFB4F) || c == 0x200F) return R;
    if (in(c, 0x0600, 0x07BF) || in(c, 0x0860, 0x08FF) || in(c, 0xFB50, 0xFDFF) || in(c, 0xFE70, 0xFEFE))
        return AL;
    if (in(c, 0x2000, 0x200A) || c == 0x3000) return WS;
    if (c == 0x200E) return L;
    if (in(c, 0x2010, 0x2027) || in(c, 0x2035, 0x205E) || in(c, 0x2190, 0x2BFF) || in(c, 0x3001, 0x3003) ||
        in(c, 0x3008, 0x3011) || in(c, 0xFF01, 0xFF0F) || in(c, 0xFF1A, 0xFF20) || in(c, 0x1F000, 0x1FAFF))
        return ON;
    if (in(c, 0xFF10, 0xFF19)) return EN;
    return L;
}

bool strong(uint8_t t) {
    return t == L || t == R || t == AL;
}

bool neutral(uint8_t t) {
    return t == WS || t == ON || t == S;
}

}  // namespace

bool TextBidi::rightToLeft(std::string_view paragraph) {
    for (size_t i = 0; i < paragraph.size();) {
        const Type t = typeOf(decodeUtf8(paragraph, i));
        if (t == R || t == AL) return true;
    }
    return false;
}

void TextBidi::resolve(std::string_view line, bool rtlParagraph, std::vector<uint8_t>& levels) {
    levels.assign(line.size(), rtlParagraph ? 1 : 0);
    types_.clear();
    starts_.clear();
    for (size_t i = 0; i < line.size();) {
        starts_.push_back(static_cast<uint32_t>(i));
        types_.push_back(typeOf(decodeUtf8(line, i)));
    }
    const size_t n = types_.size();
    if (n == 0) return;
    const uint8_t base = rtlParagraph ? R : L;  // also the type of the line's start and end

    // W1: a mark takes the type of what it sits on.
    for (size_t i = 0; i < n; ++i)
        if (types_[i] == NSM) types_[i] = i == 0 ? base : types_[i - 1];
    // W2, W3: European digits after Arabic letters are Arabic numbers; Arabic letters are R.
    uint8_t lastStrong = base;
    for (size_t i = 0; i < n; ++i) {
        uint8_t& t = types_[i];
        if (strong(t))
            lastStrong = t;
        else if (t == EN && lastStrong == AL)
            t = AN;
    }
    for (uint8_t& t : types_)
        if (t == AL) t = R;
    // W4: one separator between two numbers of one kind joins them.
    for (size_t i = 1; i + 1 < n; ++i) {
        const uint8_t prev = types_[i - 1], next = types_[i + 1];
        if (types_[i] == ES && prev == EN && next == EN) types_[i] = EN;
        if (types_[i] == CS && prev == next && (prev == EN || prev == AN)) types_[i] = prev;
    }
    // W5: currency and percent signs next to European numbers belong to them.
    for (size_t i = 0; i < n;) {
        if (types_[i] != ET) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && types_[j] == ET) ++j;
        const bool touches = (i > 0 && types_[i - 1] == EN) || (j < n && types_[j] == EN);
        if (touches)
            std::fill(types_.begin() + static_cast<long>(i), types_.begin() + static_cast<long>(j), EN);
        i = j;
    }
    // W6: the separators left are plain neutrals.
    for (uint8_t& t : types_)
        if (t == ES || t == ET || t == CS) t = ON;
    // W7: European numbers in left-to-right text are left to right.
    lastStrong = base;
    for (uint8_t& t : types_) {
        if (t == L || t == R)
            lastStrong = t;
        else if (t == EN && lastStrong == L)
            t = L;
    }
    // N1, N2: neutrals between two of one direction take it (numbers count as R), others the
    // paragraph's.
    auto side = [&](uint8_t t) -> uint8_t { return t == EN || t == AN ? static_cast<uint8_t>(R) : t; };
    for (size_t i = 0; i < n;) {
        if (!neutral(types_[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && neutral(types_[j])) ++j;
        const uint8_t before = i == 0 ? base : side(types_[i - 1]);
        const uint8_t after = j == n ? base : side(types_[j]);
        const uint8_t to = before == after ? before : base;
        std::fill(types_.begin() + static_cast<long>(i), types_.begin() + static_cast<long>(j), to);
        i = j;
    }
    // I1, I2: levels; L1: trailing white space goes back to the paragraph's level.
    size_t trailing = n;
    while (trailing > 0) {
        const size_t at = starts_[trailing - 1];
        const char c = line[at];
        if (c != ' ' && c != '\t') break;
        --trailing;
    }
    for (size_t i = 0; i < n; ++i) {
        const uint8_t t = types_[i];
        uint8_t level;
        if (i >= trailing)
            level = rtlParagraph ? 1 : 0;
        else if (!rtlParagraph)
            level = t == R ? 1 : (t == AN || t == EN) ? 2 : 0;
        else
            level = t == R ? 1 : 2;
        const size_t end = i + 1 < n ? starts_[i + 1] : line.size();
        std::fill(levels.begin() + starts_[i], levels.begin() + static_cast<long>(end), level);
    }
}

void TextBidi::reorder(const std::vector<uint8_t>& runLevels, std::vector<int>& order) {
    const int n = static_cast<int>(runLevels.size());
    order.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    if (n == 0) return;
    const auto [lowest, highest] = std::minmax_element(runLevels.begin(), runLevels.end());
    const int lowestOdd = *lowest | 1;
    // L2: from the highest level down to the lowest odd one, reverse every stretch at or above it.
    for (int level = *highest; level >= lowestOdd; --level) {
        for (int i = 0; i < n;) {
            if (runLevels[static_cast<size_t>(order[static_cast<size_t>(i)])] < level) {
                ++i;
                continue;
            }
            int j = i;
            while (j < n && runLevels[static_cast<size_t>(order[static_cast<size_t>(j)])] >= level) ++j;
            std::reverse(order.begin() + i, order.begin() + j);
            i = j;
        }
    }
}

}  // namespace platform
