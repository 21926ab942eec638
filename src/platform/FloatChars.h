#pragma once

#include <charconv>
#include <system_error>

namespace platform {

// std::from_chars and std::to_chars for floating point, which some standard libraries (libc++
// before 17, as in the browser build) leave out. Same contract as the standard functions: no
// leading spaces or '+', no hexadecimal, the C locale whatever the process's, and on overflow
// result_out_of_range with the value left as it was.
class FloatChars {
public:
    static std::from_chars_result parse(const char* first, const char* last, double& value);
    static std::from_chars_result parse(const char* first, const char* last, float& value);
    // Scientific notation with `precision` digits after the point (std::chars_format::scientific).
    static std::to_chars_result scientific(char* first, char* last, double value, int precision);

    // The replacements themselves, used where the library has none; public so that they can be
    // checked against the library's on machines that have both.
    static std::from_chars_result parseFallback(const char* first, const char* last, double& value);
    static std::to_chars_result scientificFallback(char* first, char* last, double value, int precision);
};

}  // namespace platform
