// Checks the shipped translation files and the keys the code looks up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "application/I18NManager.h"

using Kestrow::Application::I18NManager;
namespace fs = std::filesystem;

namespace {

const fs::path dataRoot{ROLLMERGE_DEFAULT_DATA};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::multiset<std::string> placeholders(const std::string& text) {
    static const std::regex token(R"(\{\d+\}|\^\d+)");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

I18NManager::Dictionary englishTable() {
    I18NManager::Dictionary table;
    I18NManager::Parse(readFile(dataRoot / "I18N" / "English.txt"), table, "English");
    return table;
}

// The lookups the key test recognises, with the key as one string literal:
//     I18NManager::Instance().GetValue("KEY")   a text shown at once
//     I18NManager::Key("KEY")                    a key kept in a table and looked up later
//     LocalizationText("KEY", ...)  or  LocalizationText{"KEY", ...}   a widget's fixed label
// (a named variable, LocalizationText title("KEY", ...), is not seen: construct it in place)
// Keys built at run time are not seen; mark their literals with I18NManager::Key.
std::vector<std::string> keysUsedIn(const std::string& source) {
    static const std::regex lookup(
        R"re((?:I18NManager::Instance\(\)\.GetValue\(|I18NManager::Key\(|LocalizationText\s*[({])\s*"((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> keys;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), lookup); it != std::sregex_iterator();
         ++it)
        keys.push_back((*it)[1].str());
    return keys;
}

}  // namespace

TEST(TranslationFiles_Format, EveryFileHasExactlyTheEnglishKeys) {
    const I18NManager::Dictionary english = englishTable();
    ASSERT_GT(english.size(), 100u);
    for (const char* language : I18NManager::allLanguages) {
        SCOPED_TRACE(language);
        const fs::path file = dataRoot / "I18N" / (std::string(language) + ".txt");
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        const std::string text = readFile(file);

        // A CR would stay at the end of every translation and a BOM would hide the first key.
        EXPECT_EQ(text.find('\r'), std::string::npos) << "CRLF line endings";
        EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << "byte order mark";
        EXPECT_TRUE(!text.empty() && text.back() == '\n') << "last line without a line feed";

        I18NManager::Dictionary table;
        auto stats = I18NManager::Parse(text, table, language);
        EXPECT_EQ(stats.duplicates, 0u);
        EXPECT_EQ(stats.ignored, 0u) << "a line that is not key=translation";

        for (const auto& [key, value] : english) {
            auto it = table.find(key);
            if (it == table.end()) {
                ADD_FAILURE() << "missing key '" << key << "'";
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << key;
        }
        // Plural forms ("KEY#few", "KEY#many#one") vary an English key and hold its placeholders.
        std::set<std::string_view> usedCategories;
        for (long long n = 0; n < 1000; ++n)
            usedCategories.insert(I18NManager::PluralName(I18NManager::PluralOf(language, n)));
        usedCategories.insert("other");
        for (const auto& [key, text] : table) {
            const std::string base = key.substr(0, key.find('#'));
            auto english_it = english.find(base);
            if (english_it == english.end()) {
                ADD_FAILURE() << "extra key '" << key << "'";
                continue;
            }
            std::multiset<std::string> want = placeholders(english_it->second);
            // "GAME{2}" takes the English plural "S"; other languages word the count differently.
            if (base.ends_with("GAME{2}")) want.erase("{2}");
            std::multiset<std::string> have = placeholders(text);
            have.erase("{2}");
            EXPECT_EQ(have, want) << "placeholders of '" << key << "': '" << text << "'";
            EXPECT_FALSE(text.empty()) << key;
            for (std::size_t hash = key.find('#'); hash != std::string::npos; hash = key.find('#', hash + 1)) {
                const std::string category = key.substr(hash + 1, key.find('#', hash + 1) - hash - 1);
                EXPECT_TRUE(usedCategories.contains(category)) << "'" << key << "': no count is " << category;
            }
        }
    }
}

TEST(TranslationFiles_Format, EnglishMapsEachKeyToItself) {
    for (const auto& [key, value] : englishTable()) {
        if (key == "secondDen") {
            EXPECT_EQ(value, "s");  // the only key that is a name, not a text
        } else {
            EXPECT_EQ(value, key);
        }
    }
}

TEST(TranslationFiles_Keys, ScannerRecognisesTheLookupForms) {
    const std::string sample = R"(
        label->SetText(I18NManager::Instance().GetValue("RESTART"));
        static constexpr std::string_view texts[] = {I18NManager::Key("PLAY {0} GAMES")};
        LocalizationText title("SETTINGS", setter);
        auto t = LocalizationText{"SOUND", setter};
        GetValue(variable);  // not a literal: not a key
    )";
    EXPECT_EQ(keysUsedIn(sample), (std::vector<std::string>{"RESTART", "PLAY {0} GAMES", "SOUND"}));
}

TEST(TranslationFiles_Keys, EveryKeyUsedInCodeIsInEnglish) {
    const I18NManager::Dictionary english = englishTable();
    const fs::path srcRoot = dataRoot.parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(srcRoot)) << srcRoot;
    std::size_t seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        for (const std::string& key : keysUsedIn(readFile(entry.path()))) {
            ++seen;
            EXPECT_TRUE(english.contains(key))
                << entry.path().lexically_relative(srcRoot).string() << " looks up '" << key
                << "', which data/I18N/English.txt lacks";
        }
    }
    EXPECT_GT(seen, 0u) << "the scan found no lookups at all";
}
