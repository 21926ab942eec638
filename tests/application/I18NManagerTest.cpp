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
        I18NManager::Dictionary table;
        auto stats = I18NManager::Parse(c.text, table);
        EXPECT_EQ(stats.entries, c.entries) << c.text;
        auto it = table.find(std::string_view(c.key));
        if (c.value) {
            ASSERT_NE(it, table.end()) << c.text;
            EXPECT_EQ(it->second, c.value) << c.text;
        } else {
            EXPECT_EQ(it, table.end()) << c.text;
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
    EXPECT_EQ(m.Language(), "English");
    EXPECT_EQ(m.GetValue("NEXT"), "NEXT");
    EXPECT_FALSE(m.Entries().empty());
}

TEST(I18NManager_Language, DeviceLanguageTable) {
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
    EXPECT_EQ(I18NManager::LanguageForOverride("chinesezh"), "ChineseZh");
    EXPECT_EQ(I18NManager::LanguageForOverride("Arab"), "Arab");
    EXPECT_EQ(I18NManager::LanguageForOverride("de"), "German");
    EXPECT_EQ(I18NManager::LanguageForOverride("zh-TW"), "ChineseZh");
    EXPECT_EQ(I18NManager::LanguageForOverride("it"), "English");
    EXPECT_EQ(I18NManager::LanguageForOverride("Klingon"), "");
    EXPECT_EQ(I18NManager::LanguageForOverride("1"), "");
}

TEST_F(I18NManagerFixture, ChooseLanguageUsesOverrideThenDevice) {
    platform::Locale::setOverride("ja");
    EXPECT_EQ(I18NManager::ChooseLanguage(), "Japanese");
    I18NManager::Instance().Reload();
    EXPECT_EQ(I18NManager::Instance().GetValue("RESTART"), "リトライ");

    // An override that names nothing falls back to the device, as if it were absent.
    platform::Locale::setOverride("Klingon");
    std::string withBadOverride = I18NManager::ChooseLanguage();
    platform::Locale::setOverride("");
    EXPECT_EQ(withBadOverride, I18NManager::ChooseLanguage());
}

TEST(I18NManager_Instance, UsableWithoutEngineServices) {
    // No TextResources registered in tests: the first use reads the default data folder.
    EXPECT_EQ(I18NManager::Instance().GetValue("unknown key"), "unknown key");
    EXPECT_FALSE(I18NManager::Instance().Entries().empty());
}

// A damaged translation file says which lines it could not read; one with no text at all gives
// way to English instead of showing bare keys.
TEST_F(I18NManagerFixture, DamagedFilesWarnWithFileAndLineAndFallBackToEnglish) {
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("i18n-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "I18N");
    std::ofstream(root / "I18N" / "German.txt") << "RESTART=NEUSTART\nbroken line\nA=b=c\nBACK=ZURÜCK\n";
    std::ofstream(root / "I18N" / "French.txt") << "\x01\x02\x03\n\xff\xfe garbage\n";
    std::ofstream(root / "I18N" / "English.txt") << "NEXT=NEXT\n";
    platform::TextResources text(root.string());
    platform::TextResources* old = platform::services().text;
    platform::services().text = &text;
    I18NManager& m = I18NManager::Instance();

    ::testing::internal::CaptureStderr();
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

    platform::services().text = old;
    std::filesystem::remove_all(root);
}
