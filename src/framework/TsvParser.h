#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/TsvList.h"

namespace Kestrow {

// A text that is not a table: a data line wider than the header line, or a file that cannot be
// read. line() is the 1-based source line (0 when the problem is not tied to a line).
class TsvError : public std::runtime_error {
public:
    TsvError(const std::string& message, int line) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Splits delimiter-separated text into a TsvList. The game uses TsvParser("\t", true, "\\N", "").
class TsvParser {
public:
    TsvParser(std::string delimiter = "\t", bool firstIsHeader = true, std::string noneIn = "\\N",
              std::string noneOut = "");

    // Lines end at every CR and every LF; blank lines are skipped. Throws TsvError.
    TsvList Parse(std::string_view text) const;
    TsvList Parse(const std::vector<std::string>& lines) const;
    TsvList Parse(const std::vector<std::vector<std::string>>& cells) const;
    // All lines of the file (blank lines kept, as a line reader returns them), then Parse(lines).
    TsvList ParseFile(const std::string& path) const;

private:
    std::vector<std::string> split(std::string_view line) const;
    TsvList build(const std::vector<std::vector<std::string>>& cells, const std::vector<int>& lines) const;
    bool isNone(const std::string* cell) const;

    std::string _delimiter;
    bool _firstIsHeader;
    std::string _noneIn;
    std::string _noneOut;
};

}  // namespace Kestrow
