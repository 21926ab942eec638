/*
 * Holds a table as a header and one flat row-major vector of cells. The constructor copies a grid
 * into that form, the accessors turn row and column numbers into offsets, and AddHeader and AddRow
 * grow it. _rows must hold _rowCount times the header size cells, and _lines and _widths one entry
 * per row, so a change to one has to keep the others in step. A bad position makes operator()
 * throw, while GetRow and GetColumn return an empty optional.
 */
#include "framework/TsvList.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Log.h"

namespace Kestrow {

TsvList::TsvList(const std::vector<std::vector<std::string>>& grid, std::string none, std::vector<int> lines,
                 std::vector<int> widths)
    : _none(std::move(none)) {
    if (grid.empty()) return;
    // widths is preferred because grid row 0 may already be padded, which would hide the number of
    // cells in the source header.
    _headerWidth = widths.empty() ? static_cast<int>(grid[0].size()) : widths[0];
    for (const std::string& name : grid[0]) {
        if (std::find(_header.begin(), _header.end(), name) != _header.end()) {
            LOG_DEBUG("Header %s already exists", name.c_str());
            continue;
        }
        _header.push_back(name);
    }
    // Columns survive by position: a duplicate name drops the rightmost column, not its own.
    const size_t cols = _header.size();
    _rowCount = grid.size() - 1;
    // Every cell starts as _none, so the ones a short grid row lacks need no further step.
    _rows.assign(_rowCount * cols, _none);
    for (size_t r = 0; r < _rowCount; ++r) {
        const auto& src = grid[r + 1];
        // With names A, A, B the header becomes A, B, and a row 1, 2, 3 keeps 1 and 2, so B reads
        // 2.
        for (size_t c = 0; c < cols && c < src.size(); ++c) _rows[r * cols + c] = src[c];
    }
    _lines.assign(_rowCount, 0);
    // Entry 0 of lines belongs to the header, hence the shift by one; rows without an entry keep
    // 0, which means unknown.
    for (size_t r = 0; r < _rowCount && r + 1 < lines.size(); ++r) _lines[r] = lines[r + 1];
    _widths.assign(_rowCount, static_cast<int>(cols));
    for (size_t r = 0; r < _rowCount && r + 1 < widths.size(); ++r) _widths[r] = widths[r + 1];
}

size_t TsvList::index(int i, int j) const {
    if (i < 0 || j < 0 || static_cast<size_t>(i) >= _rowCount || static_cast<size_t>(j) >= _header.size()) {
        throw std::out_of_range("TsvList: cell (" + std::to_string(i) + ", " + std::to_string(j) +
                                ") outside " + std::to_string(_rowCount) + " x " +
                                std::to_string(_header.size()));
    }
    // With 4 columns, cell (2, 1) is at 2 * 4 + 1 = 9.
    return static_cast<size_t>(i) * _header.size() + static_cast<size_t>(j);
}

std::string& TsvList::operator()(int i, int j) {
    return _rows[index(i, j)];
}
const std::string& TsvList::operator()(int i, int j) const {
    return _rows[index(i, j)];
}

int TsvList::GetColumnIndex(std::string_view key) const {
    for (size_t c = 0; c < _header.size(); ++c) {
        if (_header[c] == key) return static_cast<int>(c);
    }
    return -1;
}

std::optional<std::vector<std::string>> TsvList::GetRow(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= _rowCount) return std::nullopt;
    const size_t cols = _header.size();
    auto first = _rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(i) * cols);
    return std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(cols));
}

std::optional<std::vector<std::string>> TsvList::GetColumn(int j) const {
    if (j < 0 || static_cast<size_t>(j) >= _header.size()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(_rowCount);
    for (size_t r = 0; r < _rowCount; ++r) out.push_back(_rows[r * _header.size() + static_cast<size_t>(j)]);
    return out;
}

std::optional<std::vector<std::string>> TsvList::GetColumn(std::string_view key) const {
    // An unknown name gives -1, which the int overload turns into an empty optional.
    return GetColumn(GetColumnIndex(key));
}

bool TsvList::AddHeader(const std::string& name, const std::vector<std::string>& column) {
    if (GetColumnIndex(name) >= 0) {
        LOG_DEBUG("Header %s already exists", name.c_str());
        return false;
    }
    const size_t oldCols = _header.size();
    const size_t cols = oldCols + 1;
    // A new column changes the row stride, so the cells are laid out again. Going from 2 to 3
    // columns, row 1 moves from offset 2 to offset 3 and its new cell is at 5.
    std::vector<std::string> grown(_rowCount * cols, _none);
    for (size_t r = 0; r < _rowCount; ++r) {
        for (size_t c = 0; c < oldCols; ++c) grown[r * cols + c] = std::move(_rows[r * oldCols + c]);
        if (r < column.size()) grown[r * cols + oldCols] = column[r];
    }
    _rows = std::move(grown);
    _header.push_back(name);
    return true;
}

bool TsvList::AddRow(const std::vector<std::string>& row) {
    const size_t cols = _header.size();
    // Tested before anything is appended, so a refused row leaves the table as it was.
    if (row.size() > cols) {
        LOG_WARN("TsvList: row of %zu cells does not fit %zu columns", row.size(), cols);
        return false;
    }
    for (size_t c = 0; c < cols; ++c) _rows.push_back(c < row.size() ? row[c] : _none);
    ++_rowCount;
    _lines.push_back(0);
    _widths.push_back(static_cast<int>(row.size()));
    return true;
}

int TsvList::WidthOf(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= _widths.size()) return ColumnCount();
    return _widths[static_cast<size_t>(i)];
}

int TsvList::LineOf(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= _lines.size()) return 0;
    return _lines[static_cast<size_t>(i)];
}

}  // namespace Kestrow
