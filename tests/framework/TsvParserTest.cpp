/*
 * Checks how delimited text becomes a table and how that table is read and changed. The parser
 * splits lines into cells, takes names from a header line or makes up numbered ones, replaces the
 * null marker and pads short lines to the table's width. The resulting list is then addressed by
 * row and column, with the header not counted as a row. Most cases compare the whole grid, so a
 * shifted or missing cell shows up at once.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "framework/TsvParser.h"
#include "platform/Log.h"

using Kestrow::TsvError;
using Kestrow::TsvList;
using Kestrow::TsvParser;

namespace {

using Grid = std::vector<std::vector<std::string>>;

// Copies the data rows into a plain grid for comparison. GetRow returns an optional, which holds a
// value here because i stays below RowCount.
Grid cells(const TsvList& list) {
    Grid out;
    for (int i = 0; i < list.RowCount(); ++i) out.push_back(*list.GetRow(i));
    return out;
}

// One input text with the header and data rows it must give; name labels a failure in the output.
struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> header;
    Grid rows;
};

}  // namespace

TEST(TsvParser_Parse, ReadsTablesByTheGameRules) {
    // The arguments are the delimiter, whether the first line is a header, the cell text that
    // means no value, and the text put in its place.
    const TsvParser game("\t", true, "\\N", "");
    const Case cases[] = {
        {"LF line ends", "a\tb\n1\t2\n3\t4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
        {"CRLF and a trailing blank line",
         "a\tb\r\n1\t2\r\n3\t4\r\n\r\n",
         {"a", "b"},
         {{"1", "2"}, {"3", "4"}}},
        {"lone CR and blank lines between", "a\tb\r\r1\t2\n\n\n3\t4\r", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
        {"empty and \\N header cells", "\t\\N\tc\n1\t2\t3", {"Item0", "Item1", "c"}, {{"1", "2", "3"}}},
        {"\\N and empty data cells", "a\tb\tc\n\\N\t\tx", {"a", "b", "c"}, {{"", "", "x"}}},
        {"trailing tab is an empty cell", "a\tb\tc\n1\t2\t", {"a", "b", "c"}, {{"1", "2", ""}}},
        {"short line padded", "a\tb\tc\n1\n1\t2", {"a", "b", "c"}, {{"1", "", ""}, {"1", "2", ""}}},
        {"header only", "a\tb\n", {"a", "b"}, {}},
        {"empty text", "", {}, {}},
        // The duplicate name drops the rightmost column: columns survive by position.
        {"duplicate header names", "a\tb\ta\tc\n1\t2\t3\t4", {"a", "b", "c"}, {{"1", "2", "3"}}},
        {"a \\N that is only part of a cell stays", "a\n\\Nx", {"a"}, {{"\\Nx"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TsvList list = game.Parse(c.text);
        EXPECT_EQ(list.Header(), c.header);
        EXPECT_EQ(list.ColumnCount(), static_cast<int>(c.header.size()));
        EXPECT_EQ(list.RowCount(), static_cast<int>(c.rows.size()));
        EXPECT_EQ(cells(list), c.rows);
        EXPECT_EQ(list.None(), "");
    }
}

TEST(TsvParser_Parse, DuplicateHeaderIsLogged) {
    const platform::LogLevel old = platform::logLevel();
    // The level is set to Debug so that the parser's message reaches stderr, and the old level is
    // restored before the checks.
    platform::setLogLevel(platform::LogLevel::Debug);
    testing::internal::CaptureStderr();
    TsvList list = TsvParser().Parse("id\tname\tid\n1\tx\t2");
    const std::string log = testing::internal::GetCapturedStderr();
    platform::setLogLevel(old);
    EXPECT_NE(log.find("Header id already exists"), std::string::npos) << log;
    EXPECT_EQ(list.ColumnCount(), 2);
    // Three header cells leave two columns, so index 2 is already out of range.
    EXPECT_THROW(list(0, 2), std::out_of_range);
}

TEST(TsvParser_Parse, OtherSettingsAndForms) {
    // No header line: every line is data and columns are named by number; noneOut is kept.
    TsvParser plain(",", false, "NULL", "-");
    // The widest line has two cells, so the table has two columns. "3" is padded with the
    // replacement text "-", the same text that stands in for NULL.
    TsvList list = plain.Parse(std::vector<std::string>{"1,NULL", "3"});
    EXPECT_EQ(list.Header(), (std::vector<std::string>{"Item0", "Item1"}));
    EXPECT_EQ(cells(list), (Grid{{"1", "-"}, {"3", "-"}}));
    EXPECT_EQ(list.None(), "-");

    // A multi-character delimiter, in the cells form.
    TsvParser game;
    TsvList fromCells = game.Parse(Grid{{"k", "v"}, {"x"}});
    EXPECT_EQ(cells(fromCells), (Grid{{"x", ""}}));
    EXPECT_EQ(cells(TsvParser("::").Parse("a::b\n1::")), (Grid{{"1", ""}}));
}

TEST(TsvParser_Parse, WideDataLineIsAnErrorWithItsLine) {
    TsvParser game;
    try {
        // Blank lines count for the line number: the wide line is line 5 of the file.
        game.Parse("a\tb\r\n1\t2\r\n\r\n\n3\t4\t5\n");
        FAIL() << "no error";
    } catch (const TsvError& e) {
        EXPECT_EQ(e.line(), 5);
        EXPECT_NE(std::string(e.what()).find("line 5"), std::string::npos) << e.what();
    }
    // With a header the width is fixed by its cells: one column here, so two cells are too many.
    EXPECT_THROW(game.Parse(std::vector<std::string>{"a", "1\t2"}), TsvError);
    // Without a header line a wide line only widens the table.
    EXPECT_EQ(TsvParser("\t", false).Parse("1\n1\t2").ColumnCount(), 2);
}

TEST(TsvList_Access, IndexerRowsColumnsAndGrowth) {
    TsvList list = TsvParser().Parse("id\tname\n1\tegg\n2\tface");
    EXPECT_EQ(list(1, 1), "face");
    // The indexer gives access to the stored cell itself, so an assignment changes the table.
    list(1, 1) = "wow";
    EXPECT_EQ(list(1, 1), "wow");
    EXPECT_THROW(list(2, 0), std::out_of_range);
    EXPECT_THROW(list(0, 2), std::out_of_range);
    EXPECT_THROW(list(-1, 0), std::out_of_range);

    EXPECT_EQ(list.GetColumnIndex("name"), 1);
    EXPECT_EQ(list.GetColumnIndex("missing"), -1);
    EXPECT_EQ(*list.GetColumn("id"), (std::vector<std::string>{"1", "2"}));
    // The getters answer a bad index or name with an empty optional, unlike the indexer, which
    // throws.
    EXPECT_FALSE(list.GetColumn(5).has_value());
    EXPECT_FALSE(list.GetColumn("missing").has_value());
    EXPECT_FALSE(list.GetRow(2).has_value());
    EXPECT_EQ(list.LineOf(1), 3);

    // One value for two rows: the first row gets "10" and the second an empty cell. A name already
    // in the header is refused.
    EXPECT_TRUE(list.AddHeader("price", {"10"}));
    EXPECT_FALSE(list.AddHeader("id"));
    EXPECT_EQ(cells(list), (Grid{{"1", "egg", "10"}, {"2", "wow", ""}}));
    EXPECT_TRUE(list.AddRow({"3"}));
    // Four cells do not fit three columns. The row is refused and nothing is added, so the count
    // stays 3.
    EXPECT_FALSE(list.AddRow({"4", "a", "b", "c"}));
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(*list.GetRow(2), (std::vector<std::string>{"3", "", ""}));
}

TEST(TsvParser_ParseFile, ReadsAFileAndRefusesAMissingOne) {
    const auto path = std::filesystem::temp_directory_path() / "rollmerge_tsv_parsefile.tsv";
    {
        // Binary mode keeps the CRLF bytes as written on platforms that translate line ends.
        std::ofstream out(path, std::ios::binary);
        out << "a\tb\r\n1\t2\r\n3\t4\r\n";
    }
    TsvList list = TsvParser().ParseFile(path.string());
    // Removed before the checks, which also provides the missing file for the last one.
    std::filesystem::remove(path);
    EXPECT_EQ(cells(list), (Grid{{"1", "2"}, {"3", "4"}}));
    EXPECT_THROW(TsvParser().ParseFile(path.string()), TsvError);
}
