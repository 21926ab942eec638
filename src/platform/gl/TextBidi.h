#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// The Unicode bidirectional algorithm for one line of plain text (no explicit embeddings, which
// no label uses): numbers, units and Latin words inside Arabic read in the right order, and the
// spaces between them land where a reader expects them.
class TextBidi {
public:
    // The paragraph's direction: right to left when it holds a right-to-left letter. Texts come
    // whole from one language's table, so an Arabic line that starts with a Latin unit or an
    // amount ("1.5K/ث") is still an Arabic line.
    static bool rightToLeft(std::string_view paragraph);
    // Resolved embedding level of every byte of `line` (0/2 left to right, 1 right to left); the
    // bytes of one code point share a level. Reuses the buffers of this object.
    void resolve(std::string_view line, bool rtlParagraph, std::vector<uint8_t>& levels);
    // Visual order (left to right) of runs with the given levels, in logical order.
    static void reorder(const std::vector<uint8_t>& runLevels, std::vector<int>& order);

private:
    std::vector<uint8_t> types_;
    std::vector<uint32_t> starts_;
};

}  // namespace platform
