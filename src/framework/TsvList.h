#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrow {

// A parsed table: unique column names in column order and a rectangular grid of cells.
// Cells outside RowCount() x ColumnCount() throw std::out_of_range.
class TsvList {
public:
    TsvList() = default;
    // grid row 0 holds the column names; rows 1.. are data. lines[r] is the source line number
    // (1-based) of grid row r, used only in error messages; it may be empty. widths[r] is the
    // number of cells grid row r had in the source before padding (may be empty: unknown).
    TsvList(const std::vector<std::vector<std::string>>& grid, std::string none, std::vector<int> lines = {},
            std::vector<int> widths = {});

    int RowCount() const { return static_cast<int>(_rowCount); }
    int ColumnCount() const { return static_cast<int>(_header.size()); }
    const std::vector<std::string>& Header() const { return _header; }
    // Row-major cells, RowCount() * ColumnCount().
    const std::vector<std::string>& Rows() const { return _rows; }
    const std::string& None() const { return _none; }

    std::string& operator()(int i, int j);
    const std::string& operator()(int i, int j) const;

    // First column with that name, or -1.
    int GetColumnIndex(std::string_view key) const;
    std::optional<std::vector<std::string>> GetRow(int i) const;
    std::optional<std::vector<std::string>> GetColumn(int j) const;
    std::optional<std::vector<std::string>> GetColumn(std::string_view key) const;

    // Appends a column; missing cells read as None(), surplus cells are ignored. A name already in
    // the header is refused (logged) and the result is false.
    bool AddHeader(const std::string& name, const std::vector<std::string>& column = {});
    // Appends a row; a short row is padded with None(). A row wider than the header is refused
    // (logged) and the result is false.
    bool AddRow(const std::vector<std::string>& row);

    // Source line (1-based) of data row i, or 0 when unknown.
    int LineOf(int i) const;
    // Cells data row i had in the source before it was padded (ColumnCount() when unknown), and
    // the cells of the source header line.
    int WidthOf(int i) const;
    int HeaderWidth() const { return _headerWidth; }

private:
    size_t index(int i, int j) const;

    std::vector<std::string> _header;
    std::vector<std::string> _rows;
    size_t _rowCount = 0;
    std::vector<int> _lines;
    std::vector<int> _widths;
    int _headerWidth = 0;
    std::string _none;
};

}  // namespace Kestrow
