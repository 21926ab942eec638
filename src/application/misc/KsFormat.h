/*
 * Replaces numbered placeholders in one pass over the text, copying everything else unchanged.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Kestrow::Application::Misc {

// Fills "{0}", "{1}", ... of a table text; placeholders without an argument stay as written.
inline std::string KsFormat(std::string_view text, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            // Accepts one or two characters between the braces, so "{}" is skipped and the index
            // cannot exceed 99.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (text[k] < '0' || text[k] > '9')
                        digits = false;
                    else
                        index = index * 10 + static_cast<size_t>(text[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += *(args.begin() + index);
                    // The loop's ++i then steps past the brace. Inserted text is not scanned
                    // again, so a "{1}" inside an argument stays.
                    i = close;
                    continue;
                }
            }
        }
        // A rejected brace is copied alone and scanning goes on: "{{0}" with "a" gives "{a".
        out += text[i];
    }
    return out;
}

}  // namespace Kestrow::Application::Misc
