// The name a player reads for a ball: the ball table's English name is the key, translated in
// every language file; the Chinese files hold the table's Chinese name.
#include "application/misc/BallName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/misc/KsBall.h"

using Kestrow::Application::I18NManager;
using Kestrow::Application::Misc::BallName;
using Kestrow::Application::Misc::KsBall;
using Kestrow::Application::Misc::KsConfig;

namespace {

std::string fileText(const std::filesystem::path& relative) {
    std::ifstream in(std::filesystem::path(ROLLMERGE_DEFAULT_DATA) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

I18NManager::Dictionary table(const std::string& language) {
    I18NManager::Dictionary dic;
    I18NManager::Parse(fileText(std::filesystem::path("I18N") / (language + ".txt")), dic, language);
    return dic;
}

std::vector<std::string> split(const std::string& line, char at) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, at);) cells.push_back(cell);
    return cells;
}

// One column of the shipped ball table by its header name, in row (level) order.
std::vector<std::string> ballColumn(const std::string& header) {
    std::stringstream in(fileText("Config/Balls.tsv"));
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> headers = split(line, '\t');
    const auto at = std::find(headers.begin(), headers.end(), header);
    if (at == headers.end()) return {};
    std::vector<std::string> column;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> cells = split(line, '\t');
        const auto i = static_cast<size_t>(at - headers.begin());
        if (i < cells.size()) column.push_back(cells[i]);
    }
    return column;
}

KsBall ballOf(int oid, const std::string& name) {
    KsBall b;
    b.oid = oid;
    b.name = name;
    b.Derive();
    return b;
}

class BallNameLanguage : public ::testing::Test {
protected:
    void TearDown() override { I18NManager::Instance().Reload(); }
};

}  // namespace

// The keys are the table's English names, and every language file names every ball, no two balls
// alike; the Chinese file holds exactly the table's Chinese names.
TEST(BallName, EveryBallIsNamedInEveryLanguage) {
    const std::vector<std::string> english = ballColumn("name_en");
    const std::vector<std::string> chinese = ballColumn("name_cn");
    ASSERT_EQ(english.size(), static_cast<size_t>(KsConfig::kBallCount));
    ASSERT_EQ(chinese.size(), static_cast<size_t>(KsConfig::kBallCount));
    for (int oid = 1; oid <= KsConfig::kBallCount; ++oid)
        EXPECT_EQ(BallName::Key(oid), english[static_cast<size_t>(oid - 1)]) << "ball " << oid;
    EXPECT_TRUE(BallName::Key(0).empty());
    EXPECT_TRUE(BallName::Key(KsConfig::kBallCount + 1).empty());

    for (const char* language : I18NManager::allLanguages) {
        SCOPED_TRACE(language);
        const I18NManager::Dictionary dic = table(language);
        std::set<std::string> names;
        for (int oid = 1; oid <= KsConfig::kBallCount; ++oid) {
            const auto it = dic.find(BallName::Key(oid));
            if (it == dic.end()) {
                ADD_FAILURE() << "ball " << oid << " has no name";
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << "ball " << oid;
            if (!names.insert(it->second).second)
                ADD_FAILURE() << "ball " << oid << " shares \"" << it->second << "\"";
            if (std::string(language) == I18NManager::chinese) {
                EXPECT_EQ(it->second, chinese[static_cast<size_t>(oid - 1)]) << "ball " << oid;
            }
        }
    }
}

TEST_F(BallNameLanguage, ShowsThePlayersLanguageAndKeepsTheTableName) {
    // The table's name as a Chinese device loads it: the shown name follows the player's language.
    const KsBall origin = ballOf(1, "起源球");
    const KsBall sprout = ballOf(14, "瞌睡嫩芽");
    struct Case {
        const char* language;
        const char* origin;
        const char* sprout;
    };
    const Case cases[] = {
        {I18NManager::english, "Origin Ball", "Sleepy Sprout"},
        {I18NManager::german, "Urkugel", "Schlafspross"},
        {I18NManager::chinese, "起源球", "瞌睡嫩芽"},
        {I18NManager::chineseTW, "起源球", "瞌睡嫩芽"},
        {I18NManager::arab, "كرة البداية", "البرعم النعسان"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        I18NManager::Instance().Load(c.language);
        EXPECT_EQ(BallName::Text(origin), c.origin);
        EXPECT_EQ(BallName::Text(sprout), c.sprout);
        EXPECT_EQ(sprout.name, "瞌睡嫩芽");
    }
    // A ball outside the table's levels shows the name it carries.
    EXPECT_EQ(BallName::Text(ballOf(99, "Mystery")), "Mystery");
}
