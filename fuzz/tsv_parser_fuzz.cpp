// Any text either parses into a rectangular table or is refused with TsvError.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/TsvParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Static, so the parsers are built on the first input and reused for every later one.
    static const Kestrow::TsvParser parsers[] = {
        Kestrow::TsvParser("\t", true, "\\N", ""),
        Kestrow::TsvParser("\t", false, "\\N", "-"),
        Kestrow::TsvParser(",;", true, "", "x"),
    };
    for (const auto& parser : parsers) {
        try {
            Kestrow::TsvList list = parser.Parse(text);
            // Widened before multiplying, so the product is not an int that could overflow; 3 rows
            // of 2 columns must hold exactly 6 cells.
            if (list.Rows().size() !=
                static_cast<size_t>(list.RowCount()) * static_cast<size_t>(list.ColumnCount())) {
                std::abort();
            }
            for (int i = 0; i < list.RowCount(); ++i) {
                // Touches every cell through the index operator, after the size check.
                for (int j = 0; j < list.ColumnCount(); ++j) (void)list(i, j);
            }
        } catch (const Kestrow::TsvError&) {
        }
    }
    return 0;
}
