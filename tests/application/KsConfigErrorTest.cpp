/*
 * Feeds damaged copies of the shipped configuration tables to KsConfig::InitData and checks that
 * each one ends in a ConfigError naming the file, line, column and cause. A table of cases pairs
 * one edit of one table with the expected error. For each case the four shipped tables are copied
 * to a temporary folder, the chosen one is edited or deleted, and platform::services().text points
 * at that folder while InitData runs. That pointer is global, so it is put back after each load.
 * The last check loads with no text resources at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "application/KsConfig.h"
#include "platform/Services.h"
#include "platform/TextResources.h"

using Kestrow::Application::ConfigError;
using Kestrow::Application::Misc::KsConfig;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    // Binary mode, here and in the write further down, keeps line ends from being translated on
    // the way through.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the cell at data row `row`, column `col` (both 0-based) of a table text.
std::string setCell(const std::string& text, int row, int col, const std::string& value) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string& line = lines.at(static_cast<size_t>(row) + 1);
    size_t start = 0;
    // Each step moves start just behind the next tab. The row must have a column col: past the
    // last tab find gives npos, and npos + 1 is 0, the start of the row again.
    for (int c = 0; c < col; ++c) start = line.find('\t', start) + 1;
    size_t end = line.find('\t', start);
    // The last cell has no tab after it, so the replacement then runs to the end of the line.
    line.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

std::string dropLastLine(const std::string& text) {
    // Cutting the final newline first makes rfind stop at the one before it: "h\na\nb\n" becomes
    // "h\na\nb" and then "h\na\n".
    std::string t = text.substr(0, text.size() - 1);
    return t.substr(0, t.rfind('\n') + 1);
}

struct Case {
    const char* name;
    const char* table;
    std::function<std::string(const std::string&)> edit;  // returns "" to delete the file
    int line;
    // Counted from 1; 0 when no single cell is to blame, as for a row that is too wide.
    int column;
    // A part of the message, enough to tell which check stopped the load.
    const char* words;
};

}  // namespace

TEST(KsConfig_Errors, MalformedTablesStopStartUpNamingFileLineAndColumn) {
    const fs::path shipped = fs::path(ROLLMERGE_DEFAULT_DATA) / "Config";
    // An edit can do more than change a value: "25\textra" carries a tab and so adds a sixth cell,
    // and the short UserLevelData text replaces the whole table with one of four columns.
    const Case cases[] = {
        {"missing table", "Balls", [](const std::string&) { return std::string(); }, 0, 0, "missing"},
        {"interval not a number", "Balls", [](const std::string& t) { return setCell(t, 2, 5, "2s"); }, 4, 6,
         "goldInterval: '2s' is not an integer"},
        {"price not a number", "Balls", [](const std::string& t) { return setCell(t, 9, 9, "lots"); }, 11, 10,
         "buyGold"},
        {"empty price factor", "Balls", [](const std::string& t) { return setCell(t, 0, 10, ""); }, 2, 11,
         "addGold"},
        {"zero interval", "Balls", [](const std::string& t) { return setCell(t, 4, 5, "0"); }, 6, 6,
         "lies outside 1 .. 3600000"},
        // Values that parse but would break the economy.
        {"negative price", "Balls", [](const std::string& t) { return setCell(t, 3, 9, "-100"); }, 5, 10,
         "buyGold: -100 must be above 0"},
        {"zero output", "Balls", [](const std::string& t) { return setCell(t, 3, 4, "0"); }, 5, 5,
         "outputGold: 0 must be above 0"},
        {"output near the largest double", "Balls", [](const std::string& t) { return setCell(t, 3, 6, "1e308"); },
         5, 7, "outPutGoldSecond"},
        {"price falling with each buy", "Balls", [](const std::string& t) { return setCell(t, 3, 10, "0.5"); },
         5, 11, "addGold: 0.5 lies outside 1 .. 10"},
        {"free diamond ball", "Balls", [](const std::string& t) { return setCell(t, 3, 12, "0"); }, 5, 13,
         "buyDiamond"},
        {"unknown effect", "Balls", [](const std::string& t) { return setCell(t, 3, 19, "12"); }, 5, 20, "eff"},
        {"last cell missing", "Balls",
         [](const std::string& t) {
             // Emptying the cell is not enough, since the tab before it would still mark a 22nd
             // cell. With that tab gone the row has 21 cells, and the error points at column 22,
             // the first one without a cell.
             std::string out = setCell(t, 3, 21, "");
             size_t line = 0;
             for (int i = 0; i < 4; ++i) line = out.find('\n', line) + 1;
             out.erase(out.find('\n', line) - 1, 1);  // the tab before the empty last cell
             return out;
         },
         5, 22, "the row has 21 cells, the header has 22"},
        {"box level above 50", "Boxs", [](const std::string& t) { return setCell(t, 5, 3, "51"); }, 7, 4,
         "level2: 51 lies outside 0 .. 50"},
        {"exp of INT_MAX", "UserLevelData", [](const std::string& t) { return setCell(t, 2, 1, "2147483647"); },
         4, 2, "exp"},
        {"negative level diamonds", "UserLevelData", [](const std::string& t) { return setCell(t, 2, 4, "-1"); },
         4, 5, "diamond"},
        {"award in no currency", "DailyTask", [](const std::string& t) { return setCell(t, 0, 9, "7|30"); }, 2,
         10, "the currency 7"},
        {"task of no count", "DailyTask", [](const std::string& t) { return setCell(t, 0, 8, "0|0"); }, 2, 9,
         "the count 0"},
        {"rows out of order", "Balls", [](const std::string& t) { return setCell(t, 6, 3, "9"); }, 8, 4,
         "level must be 7"},
        {"a ball row short", "Balls", dropLastLine, 0, 0, "expected 50 data rows, found 49"},
        {"wide data line", "Boxs", [](const std::string& t) { return setCell(t, 3, 4, "25\textra"); }, 5, 0,
         "line 5 has 6 cells"},
        {"box rate with a decimal", "Boxs", [](const std::string& t) { return setCell(t, 20, 4, "2.5"); }, 22,
         5, "rate2"},
        {"header lacks a column", "UserLevelData",
         [](const std::string&) { return "level\texp\tplane\tgold\n1\t5\t4\t100\n"; }, 1, 5,
         "expected 5 columns"},
        {"infinite gold", "UserLevelData", [](const std::string& t) { return setCell(t, 7, 3, "inf"); }, 9, 4,
         "gold"},
        {"condition without bar", "DailyTask", [](const std::string& t) { return setCell(t, 1, 8, "100"); },
         3, 9, "separated by '|'"},
        {"award with a word", "DailyTask", [](const std::string& t) { return setCell(t, 0, 9, "1|ten"); }, 2,
         10, "award"},
        {"subtype not a number", "DailyTask", [](const std::string& t) { return setCell(t, 4, 3, "x"); }, 6,
         4, "taskSubType"},
        {"taskId twice", "DailyTask", [](const std::string& t) { return setCell(t, 1, 1, "1001"); }, 3, 2,
         "used twice"},
    };
    const fs::path dir = fs::temp_directory_path() / "rollmerge_config_errors";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case keep one edit from showing up in the next. The three
        // untouched tables are needed too, so that the edited one is the only thing wrong.
        fs::remove_all(dir);
        fs::create_directories(dir / "Config");
        for (const char* t : {"Balls", "Boxs", "UserLevelData", "DailyTask"}) {
            fs::copy_file(shipped / (std::string(t) + ".tsv"), dir / "Config" / (std::string(t) + ".tsv"));
        }
        const fs::path file = dir / "Config" / (std::string(c.table) + ".tsv");
        const std::string edited = c.edit(readFile(file));
        if (edited.empty()) {
            fs::remove(file);
        } else {
            // The unnamed stream is destroyed at the end of this statement, which closes the file
            // and writes it out before InitData reads it.
            std::ofstream(file, std::ios::binary) << edited;
        }

        platform::TextResources text(dir.string());
        platform::TextResources* old = platform::services().text;
        // text lives only for this round of the loop, so the old pointer must be back before the
        // round ends.
        platform::services().text = &text;
        try {
            KsConfig::Instance().InitData();
            // ADD_FAILURE records the failure and goes on, so the pointer is still restored below.
            ADD_FAILURE() << "no error";
        } catch (const ConfigError& e) {
            const std::string what = e.what();
            // A partial match, because the path may carry the temporary folder in front of
            // Config/.
            EXPECT_NE(e.file().find(std::string("Config/") + c.table + ".tsv"), std::string::npos)
                << e.file();
            EXPECT_EQ(e.line(), c.line) << what;
            EXPECT_EQ(e.column(), c.column) << what;
            EXPECT_NE(what.find(c.words), std::string::npos) << what;
            // Position 0 means that the message begins with the file name.
            EXPECT_EQ(what.find(e.file()), 0u) << what;
            // An expected line of 0 stands for no line, so the message is not searched for one;
            // the column is treated alike.
            if (c.line > 0) {
                EXPECT_NE(what.find("line " + std::to_string(c.line)), std::string::npos) << what;
            }
            if (c.column > 0) {
                EXPECT_NE(what.find("column " + std::to_string(c.column)), std::string::npos) << what;
            }
        }
        platform::services().text = old;
    }
    fs::remove_all(dir);

    // Without text resources there is nothing to start from either.
    platform::TextResources* old = platform::services().text;
    platform::services().text = nullptr;
    // A null text pointer is reported with the same exception type as a bad table, so one catch
    // covers both.
    EXPECT_THROW(KsConfig::Instance().InitData(), ConfigError);
    platform::services().text = old;
}
