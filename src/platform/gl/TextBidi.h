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
    // The paragraph's direction: that of its first strong letter, left to right when it has none.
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
