/*
 * Turns delimited text into a TsvList. The Parse overloads and ParseFile cut their input into
 * lines and cells, and all of them end in build, which checks the widths, names the columns, pads
 * short rows and replaces none markers. Line numbers travel beside the cells so that an error can
 * point at its source. The overload taking one text skips blank lines, while the others keep them,
 * and split makes a single empty cell of a kept blank line.
 */
#include "framework/TsvParser.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Kestrow {

TsvParser::TsvParser(std::string delimiter, bool firstIsHeader, std::string noneIn, std::string noneOut)
    : _delimiter(std::move(delimiter)),
      _firstIsHeader(firstIsHeader),
      _noneIn(std::move(noneIn)),
      _noneOut(std::move(noneOut)) {}

std::vector<std::string> TsvParser::split(std::string_view line) const {
    std::vector<std::string> cells;
    // An empty delimiter would be found at start every time without moving it on, and the loop
    // below would never end, so the whole line becomes one cell.
    if (_delimiter.empty()) {
        cells.emplace_back(line);
        return cells;
    }
    size_t start = 0;
    for (;;) {
        size_t at = line.find(_delimiter, start);
        if (at == std::string_view::npos) {
            // What follows the last delimiter is a cell even when empty: split at commas, "a,,b"
            // gives three cells and "a," gives two.
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, at - start));
        start = at + _delimiter.size();
    }
}

TsvList TsvParser::Parse(std::string_view text) const {
    std::vector<std::vector<std::string>> cells;
    std::vector<int> lines;
    int lineNo = 1;
    size_t start = 0;
    // Runs one step past the last character, so that a final line without a line end is still
    // taken.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) {
            cells.push_back(split(text.substr(start, i - start)));
            lines.push_back(lineNo);
        }
        if (!end) {
            // CR LF is one line end for the numbering; for the splitting it is two, the empty
            // piece between them being dropped anyway.
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) ++lineNo;
        }
        start = i + 1;
    }
    return build(cells, lines);
}

TsvList TsvParser::Parse(const std::vector<std::string>& lines) const {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(lines.size());
    for (const std::string& line : lines) cells.push_back(split(line));
    return Parse(cells);
}

TsvList TsvParser::Parse(const std::vector<std::vector<std::string>>& cells) const {
    std::vector<int> lines(cells.size());
    // Numbers are positions in the given list, which match the file's own lines for ParseFile
    // because it keeps blank ones.
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = static_cast<int>(i) + 1;
    return build(cells, lines);
}

TsvList TsvParser::ParseFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TsvError("cannot read " + path, 0);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair; otherwise each such pair would add a blank line, and
        // with it an extra row.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Picks up a last line that has no line end; a text that ends in one gets no extra blank line.
    if (start < text.size()) lines.push_back(text.substr(start));
    return Parse(lines);
}

bool TsvParser::isNone(const std::string* cell) const {
    return cell == nullptr || cell->empty() || *cell == _noneIn;
}

TsvList TsvParser::build(const std::vector<std::vector<std::string>>& cells,
                         const std::vector<int>& lines) const {
    // With a header line, the check below makes this the header's width; without one, the widest
    // line sets it and shorter lines are padded.
    size_t width = 0;
    for (const auto& line : cells) width = std::max(width, line.size());

    if (_firstIsHeader && !cells.empty()) {
        // The header has no name for a cell beyond its last one: refuse the text rather than
        // read past the header row.
        const size_t headerWidth = cells[0].size();
        for (size_t r = 1; r < cells.size(); ++r) {
            if (cells[r].size() > headerWidth) {
                const int line = r < lines.size() ? lines[r] : static_cast<int>(r) + 1;
                throw TsvError("line " + std::to_string(line) + " has " + std::to_string(cells[r].size()) +
                                   " cells but the header line has " + std::to_string(headerWidth),
                               line);
            }
        }
    }

    // Without a header line a row is added for the names, so 3 lines give 4 grid rows. With one, 3
    // lines give 3, and empty input still gets a header row, with no columns.
    const size_t gridRows = _firstIsHeader ? std::max<size_t>(cells.size(), 1) : cells.size() + 1;
    std::vector<std::vector<std::string>> grid(gridRows, std::vector<std::string>(width));
    std::vector<int> gridLines(gridRows, 0);
    std::vector<int> gridWidths(gridRows, static_cast<int>(width));
    if (_firstIsHeader && !cells.empty()) gridWidths[0] = static_cast<int>(cells[0].size());

    for (size_t c = 0; c < width; ++c) {
        const std::string* name = nullptr;
        if (_firstIsHeader && !cells.empty() && c < cells[0].size()) name = &cells[0][c];
        // The number is the 0-based column, so an empty third header cell becomes Item2.
        grid[0][c] = isNone(name) ? "Item" + std::to_string(c) : *name;
    }
    if (_firstIsHeader && !lines.empty()) gridLines[0] = lines[0];

    const size_t firstData = _firstIsHeader ? 1 : 0;
    for (size_t r = 1; r < gridRows; ++r) {
        // Grid row 1 comes from line index 1 when index 0 is the header, and from index 0
        // otherwise.
        const size_t src = r - 1 + firstData;
        const auto& line = cells[src];
        for (size_t c = 0; c < width; ++c) {
            const std::string* cell = c < line.size() ? &line[c] : nullptr;
            grid[r][c] = isNone(cell) ? _noneOut : *cell;
        }
        if (src < lines.size()) gridLines[r] = lines[src];
        gridWidths[r] = static_cast<int>(line.size());
    }
    return TsvList(grid, _noneOut, std::move(gridLines), std::move(gridWidths));
}

}  // namespace Kestrow
