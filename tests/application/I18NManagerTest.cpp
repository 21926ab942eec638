/*
 * Tests how translation files are read, how a language is chosen and how a text is looked up, with
 * and without plural forms. Parse() turns key=text lines into a dictionary, Load() puts one
 * language's dictionary into the shared I18NManager instance, and GetValue() and GetPlural()
 * answer from it, falling back to the key itself. Tests of damaged files and plural forms write
 * their own I18N folder and point platform::services().text at it for the length of the test.
 * Because the instance and the services are shared by the whole process, whatever a test changes
 * has to be put back at its end.
 */
#include "application/I18NManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Locale.h"
#include "platform/Services.h"
#include "platform/TextResources.h"

using Kestrow::Application::I18NManager;

namespace {

// Restores the English table and clears --lang after each test that changes them.
class I18NManagerFixture : public ::testing::Test {
protected:
    // The manager outlives each test, so a German or Russian table left loaded would change what
    // later tests read.
    void TearDown() override {
        platform::Locale::setOverride("");
        I18NManager::Instance().Load(I18NManager::english);
    }
};

}  // namespace

TEST(I18NManager_Parse, LineRules) {
    struct Case {
        const char* text;
        std::size_t entries;
        const char* key;
        const char* value;  // nullptr: key must be absent
    };
    // A line is an entry when it holds exactly one "=", and both sides are kept as written, spaces
    // included. An empty key or an empty text is still an entry.
    const Case cases[] = {
        {"RESTART=NEUSTART\n", 1, "RESTART", "NEUSTART"},
        {"RESTART=NEUSTART", 1, "RESTART", "NEUSTART"},  // last line without a line feed
        {"a=b=c\n", 0, "a", nullptr},                    // a second "=" adds nothing
        {"a==\n", 0, "a", nullptr},
        {"no equals sign\n\n", 0, "no equals sign", nullptr},
        {"BACK=ZURÜCK\r\n", 1, "BACK", "ZURÜCK\r"},  // CR stays with the translation
        {"=empty key\n", 1, "", "empty key"},
        {"key=\n", 1, "key", ""},
        {" spaced = kept \n", 1, " spaced ", " kept "},
    };
    for (const Case& c : cases) {
        // A fresh table for each case keeps keys of earlier rows, such as RESTART, from answering
        // for this one.
        I18NManager::Dictionary table;
        auto stats = I18NManager::Parse(c.text, table);
        EXPECT_EQ(stats.entries, c.entries) << c.text;
        auto it = table.find(std::string_view(c.key));
        if (c.value) {
            // This has to stop the test, because the next line dereferences the iterator.
            ASSERT_NE(it, table.end()) << c.text;
            EXPECT_EQ(it->second, c.value) << c.text;
        } else {
            EXPECT_EQ(it, table.end()) << c.text;
            // The row "no equals sign" ends with a blank line and still expects 1, so blank lines
            // count neither as entries nor as ignored.
            EXPECT_EQ(stats.ignored, 1u) << c.text;
        }
    }
}

TEST(I18NManager_Parse, RepeatedKeyKeepsFirstAndLoadsTheRest) {
    I18NManager::Dictionary table;
    auto stats = I18NManager::Parse("A=first\nA=second\nB=b\n", table, "test");
    EXPECT_EQ(stats.duplicates, 1u);
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table["A"], "first");
    EXPECT_EQ(table["B"], "b");
}

TEST_F(I18NManagerFixture, GetValueFallsBackToKey) {
    I18NManager& m = I18NManager::Instance();
    m.Load(I18NManager::german);
    EXPECT_EQ(m.Language(), "German");
    EXPECT_EQ(m.GetValue("RESTART"), "NEUSTART");
    EXPECT_EQ(m.GetValue("Level {0}"), "Level {0}");
    EXPECT_EQ(m.GetValue("a text nobody translated"), "a text nobody translated");
    EXPECT_EQ(m.GetValue(""), "");

    m.Load(I18NManager::english);
    EXPECT_EQ(m.GetValue("RESTART"), "RESTART");
    EXPECT_EQ(m.GetValue("secondDen"), "s");  // a unit, not the key itself
}

TEST_F(I18NManagerFixture, MissingFileFallsBackToEnglish) {
    I18NManager& m = I18NManager::Instance();
    m.Load("Klingon");
    // Language() names the table that was really loaded, not the one asked for.
    EXPECT_EQ(m.Language(), "English");
    EXPECT_EQ(m.GetValue("NEXT"), "NEXT");
    EXPECT_FALSE(m.Entries().empty());
}

TEST(I18NManager_Language, DeviceLanguageTable) {
    // For Chinese the script decides before the region: zh-Hant-CN gives ChineseZh although CN
    // alone gives Chinese, and a bare zh gives ChineseZh. The other languages go by their language
    // part, so de_AT is German and es-419 Spanish, and those without a table, such as it and nl,
    // get English.
    const std::pair<const char*, const char*> cases[] = {
        {"zh-CN", "Chinese"},   {"zh-Hans", "Chinese"}, {"zh_SG", "Chinese"},
        {"zh-TW", "ChineseZh"}, {"zh-HK", "ChineseZh"}, {"zh-Hant-CN", "ChineseZh"},
        {"zh", "ChineseZh"},    {"en_US", "English"},   {"de_AT.UTF-8", "German"},
        {"es-419", "Spanish"},  {"fr_CA", "French"},    {"pt_BR", "Portuguese"},
        {"ru", "Russian"},      {"uk_UA", "Ukrainian"}, {"ro", "Romanian"},
        {"tr_TR", "Turkish"},   {"ar_EG", "Arab"},      {"ko_KR", "Korean"},
        {"ja_JP", "Japanese"},  {"it_IT", "English"},   {"nl", "English"},
    };
    for (const auto& [code, file] : cases) {
        auto tag = platform::Locale::parse(code);
        ASSERT_TRUE(tag) << code;
        EXPECT_EQ(I18NManager::LanguageFor(*tag), file) << code;
    }
}

TEST(I18NManager_Language, OverrideTakesFileNameOrCode) {
    EXPECT_EQ(I18NManager::LanguageForOverride("German"), "German");
    // File names match whatever their case; a text that is no file name is then tried as a
    // language code.
    EXPECT_EQ(I18NManager::LanguageForOverride("chinesezh"), "ChineseZh");
    EXPECT_EQ(I18NManager::LanguageForOverride("Arab"), "Arab");
    EXPECT_EQ(I18NManager::LanguageForOverride("de"), "German");
    EXPECT_EQ(I18NManager::LanguageForOverride("zh-TW"), "ChineseZh");
    // A valid code without a table of its own counts as a choice and gives English, unlike Klingon
    // below, which names nothing.
    EXPECT_EQ(I18NManager::LanguageForOverride("it"), "English");
    EXPECT_EQ(I18NManager::LanguageForOverride("Klingon"), "");
    EXPECT_EQ(I18NManager::LanguageForOverride("1"), "");
}

TEST_F(I18NManagerFixture, ChooseLanguageUsesOverrideThenDevice) {
    platform::Locale::setOverride("ja");
    EXPECT_EQ(I18NManager::ChooseLanguage(), "Japanese");
    // Reload() chooses the language again and loads it, so the override set above takes effect
    // here and not at the moment it is set.
    I18NManager::Instance().Reload();
    EXPECT_EQ(I18NManager::Instance().GetValue("RESTART"), "リトライ");

    // An override that names nothing falls back to the device, as if it were absent.
    platform::Locale::setOverride("Klingon");
    // The device language differs between machines, so the test compares two answers of
    // ChooseLanguage() instead of expecting a fixed name.
    std::string withBadOverride = I18NManager::ChooseLanguage();
    platform::Locale::setOverride("");
    EXPECT_EQ(withBadOverride, I18NManager::ChooseLanguage());
}

TEST(I18NManager_Instance, UsableWithoutEngineServices) {
    // No TextResources registered in tests: the first use reads the default data folder.
    EXPECT_EQ(I18NManager::Instance().GetValue("unknown key"), "unknown key");
    // An unknown key comes back unchanged even from an empty table, so this line is what shows
    // that a file was read.
    EXPECT_FALSE(I18NManager::Instance().Entries().empty());
}

// A damaged translation file says which lines it could not read; one with no text at all gives
// way to English instead of showing bare keys.
TEST_F(I18NManagerFixture, DamagedFilesWarnWithFileAndLineAndFallBackToEnglish) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("i18n-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "I18N");
    std::ofstream(root / "I18N" / "German.txt") << "RESTART=NEUSTART\nbroken line\nA=b=c\nBACK=ZURÜCK\n";
    std::ofstream(root / "I18N" / "French.txt") << "\x01\x02\x03\n\xff\xfe garbage\n";
    // The fallback reads from this same folder, so English needs at least one good line here for
    // the French case to end on it.
    std::ofstream(root / "I18N" / "English.txt") << "NEXT=NEXT\n";
    platform::TextResources text(root.string());
    platform::TextResources* old = platform::services().text;
    platform::services().text = &text;
    I18NManager& m = I18NManager::Instance();

    ::testing::internal::CaptureStderr();
    // Stderr is captured around this one load, so the log holds no warnings from other steps.
    m.Load(I18NManager::german);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m.GetValue("BACK"), "ZURÜCK");  // the good lines still load
    EXPECT_NE(log.find("German.txt line 2 is not key=text"), std::string::npos) << log;
    EXPECT_NE(log.find("German.txt line 3 is not key=text"), std::string::npos) << log;

    ::testing::internal::CaptureStderr();
    m.Load(I18NManager::french);
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m.Language(), "English");
    EXPECT_NE(log.find("French.txt holds no texts"), std::string::npos) << log;

    // The service pointer must be put back before text, a local, is destroyed, and before
    // TearDown() loads English again. The checks above are EXPECTs, which carry on after a
    // failure, so this line is still reached.
    platform::services().text = old;
    std::filesystem::remove_all(root);
}

TEST(I18NManager_Plural, CategoryOfACount) {
    using P = I18NManager::Plural;
    // The counts sit where the rules part. In Russian 21 and 101 read like 1, but 11 and 111 do
    // not; in Romanian 101 and 111 are few while 21 and 100 are other.
    const long long counts[] = {0, 1, 2, 3, 11, 21, 100, 101, 111};
    struct Case {
        const char* language;
        // Entry i is the category for counts[i], so a new count needs a new entry in every row.
        P want[std::size(counts)];
    };
    const Case cases[] = {
        {I18NManager::arab, {P::zero, P::one, P::two, P::few, P::many, P::many, P::other, P::other, P::many}},
        {I18NManager::russian, {P::many, P::one, P::few, P::few, P::many, P::one, P::many, P::one, P::many}},
        {I18NManager::ukrainian, {P::many, P::one, P::few, P::few, P::many, P::one, P::many, P::one, P::many}},
        {I18NManager::romanian, {P::few, P::one, P::few, P::few, P::few, P::other, P::other, P::few, P::few}},
        {I18NManager::french, {P::one, P::one, P::other, P::other, P::other, P::other, P::other, P::other, P::other}},
        {I18NManager::english,
         {P::other, P::one, P::other, P::other, P::other, P::other, P::other, P::other, P::other}},
        {I18NManager::japanese,
         {P::other, P::other, P::other, P::other, P::other, P::other, P::other, P::other, P::other}},
    };
    for (const Case& c : cases) {
        // Comparing names instead of enum values makes a failure print the category as a word.
        for (std::size_t i = 0; i < std::size(counts); ++i)
            EXPECT_EQ(I18NManager::PluralName(I18NManager::PluralOf(c.language, counts[i])),
                      I18NManager::PluralName(c.want[i]))
                << c.language << " " << counts[i];
    }
    // Larger numbers follow the last two digits; a negative count reads like its size.
    EXPECT_EQ(I18NManager::PluralOf(I18NManager::russian, 1012), P::many);
    // 1022 ends in 22 and takes few like 2, while 1012 above ends in 12, which belongs with 11
    // under many.
    EXPECT_EQ(I18NManager::PluralOf(I18NManager::russian, 1022), P::few);
    EXPECT_EQ(I18NManager::PluralOf(I18NManager::arab, 1003), P::few);
    EXPECT_EQ(I18NManager::PluralOf(I18NManager::romanian, 1020), P::other);
    EXPECT_EQ(I18NManager::PluralOf(I18NManager::russian, -2), P::few);
}

// A form is used for its counts, "other" for the rest, the plain line when neither is written;
// a form with a misspelt category or without its plain line is logged and never shown.
TEST_F(I18NManagerFixture, PluralFormsFallBackToTheOtherFormThenThePlainLine) {
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("i18n-plural-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "I18N");
    std::ofstream(root / "I18N" / "Russian.txt") << "JUMP {0} TIMES=ПРЫЖКОВ: {0}\n"
                                                    "JUMP {0} TIMES#one={0} ПРЫЖОК\n"
                                                    "JUMP {0} TIMES#few={0} ПРЫЖКА\n"
                                                    "JUMP {0} TIMES#lots={0} БРЕД\n"
                                                    "IN {0} OF {1}=В {0} ИЗ {1}\n"
                                                    "IN {0} OF {1}#few=В {0} (few)\n"
                                                    "IN {0} OF {1}#few#one=В {0} ИЗ {1} (few, one)\n"
                                                    "IN {0} OF {1}#few#one#one=лишнее\n"
                                                    "NEXT#one=ДАЛЕЕ\n"
                                                    "BACK=НАЗАД\n"
                                                    "BACK#two=ДВА\n"
                                                    "GAMES=ИГРЫ\n"
                                                    "GAMES#other=ИГР\n";
    platform::TextResources text(root.string());
    platform::TextResources* old = platform::services().text;
    platform::services().text = &text;
    I18NManager& m = I18NManager::Instance();

    ::testing::internal::CaptureStderr();
    m.Load(I18NManager::russian);
    const std::string log = ::testing::internal::GetCapturedStderr();
    struct Case {
        const char* key;
        long long n, second;  // second < 0: a text with one count
        const char* want;
    };
    // In Russian 21 is one, 3 is few and 5 is many. For two counts the exact pair is tried first:
    // 2 and 1 find #few#one, 2 and 5 would need #few#many and fall back to #few, and 5 and 1 match
    // no form and get the plain line.
    const Case cases[] = {
        {"JUMP {0} TIMES", 21, -1, "{0} ПРЫЖОК"},
        {"JUMP {0} TIMES", 3, -1, "{0} ПРЫЖКА"},
        {"JUMP {0} TIMES", 5, -1, "ПРЫЖКОВ: {0}"},  // no many form, no other form
        {"GAMES", 5, -1, "ИГР"},                    // other stands in for many
        {"IN {0} OF {1}", 2, 1, "В {0} ИЗ {1} (few, one)"},
        {"IN {0} OF {1}", 2, 5, "В {0} (few)"},  // the first count's form
        {"IN {0} OF {1}", 5, 1, "В {0} ИЗ {1}"},
        {"NEXT", 1, -1, "NEXT"},  // a form without a plain line is dropped
        {"BACK", 2, -1, "НАЗАД"},
        {"a text nobody translated", 1, -1, "a text nobody translated"},
    };
    for (const Case& c : cases) {
        // GetPlural() picks a text and leaves {0} and {1} in it, so the expected values still hold
        // the placeholders.
        EXPECT_EQ(c.second < 0 ? m.GetPlural(c.key, c.n) : m.GetPlural(c.key, c.n, c.second), c.want)
            << c.key << " " << c.n << " " << c.second;
    }
    EXPECT_FALSE(m.Entries().contains("JUMP {0} TIMES#lots"));
    EXPECT_NE(log.find("Russian.txt line 4: 'JUMP {0} TIMES#lots' is not a plural form"), std::string::npos) << log;
    EXPECT_NE(log.find("Russian.txt line 8: 'IN {0} OF {1}#few#one#one' is not a plural form"), std::string::npos)
        << log;
    EXPECT_NE(log.find("the form 'NEXT#one' has no plain line 'NEXT'"), std::string::npos) << log;
    // "two" is a real category, used by Arabic, so it gets a different message from the misspelt
    // "lots". Russian gives few for 2, so this form could not be reached.
    EXPECT_NE(log.find("the form 'BACK#two' names a category Russian never uses"), std::string::npos) << log;

    // As in the test above, the shared pointer has to leave the local text before that is
    // destroyed.
    platform::services().text = old;
    std::filesystem::remove_all(root);
}
