// The description line of a ball: the built-in Chinese sentence in Chinese, the English sentence
// or its translation everywhere else.
#include "application/misc/BallDescription.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/misc/KsBall.h"

using Kestrow::Application::I18NManager;
using Kestrow::Application::Misc::BallDescription;
using Kestrow::Application::Misc::KsBall;
using Kestrow::Application::Misc::KsConfig;

namespace {

// The file is parsed into a dictionary of its own, so the language loaded in the I18NManager
// singleton stays as it was. A file that can't be opened gives empty text and an empty dictionary,
// which the test then reports as a missing description for each ball.
I18NManager::Dictionary table(const std::string& language) {
    std::ifstream in(std::filesystem::path(ROLLMERGE_DEFAULT_DATA) / "I18N" / (language + ".txt"),
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    I18NManager::Dictionary dic;
    I18NManager::Parse(text.str(), dic, language);
    return dic;
}

// Only oid is set by hand. Derive has to come after it: the tests expect desc to hold the built-in
// sentence from then on.
KsBall ballOf(int oid) {
    KsBall b;
    b.oid = oid;
    b.Derive();
    return b;
}

// The singleton outlives a test, so the teardown loads English again. It also runs after a failed
// expectation, so the last language tried does not leak into later tests.
class BallDescriptionLanguage : public ::testing::Test {
protected:
    void TearDown() override { I18NManager::Instance().Load(I18NManager::english); }
};

}  // namespace

// Every ball has its own sentence in every file, translated (not the English copied over), and
// the Chinese file holds exactly the built-in sentences.
TEST(BallDescription, EveryBallIsDescribedInEveryLanguage) {
    // The set holds views, not copies, so it relies on Key returning text that outlives the call.
    std::set<std::string_view> keys;
    for (int oid = 1; oid <= KsConfig::kBallCount; ++oid) {
        EXPECT_FALSE(BallDescription::Key(oid).empty()) << oid;
        keys.insert(BallDescription::Key(oid));
    }
    EXPECT_EQ(keys.size(), static_cast<size_t>(KsConfig::kBallCount)) << "two balls share a sentence";
    // Balls are numbered from 1 to kBallCount. The neighbours on both sides must give an empty
    // key.
    EXPECT_TRUE(BallDescription::Key(0).empty());
    EXPECT_TRUE(BallDescription::Key(KsConfig::kBallCount + 1).empty());

    for (const char* language : I18NManager::allLanguages) {
        SCOPED_TRACE(language);
        const I18NManager::Dictionary dic = table(language);
        const bool english = std::string(language) == I18NManager::english;
        std::set<std::string> texts;
        for (int oid = 1; oid <= KsConfig::kBallCount; ++oid) {
            const std::string key(BallDescription::Key(oid));
            auto it = dic.find(key);
            if (it == dic.end()) {
                ADD_FAILURE() << "ball " << oid << " has no description";
                continue;
            }
            // A missing ball adds nothing here, so it also makes the size check after the loop
            // fail.
            texts.insert(it->second);
            // In English the key is itself the sentence, so comparing the two would fail for every
            // ball.
            if (english) continue;
            EXPECT_NE(it->second, key) << "ball " << oid << " is not translated";
            if (std::string(language) == I18NManager::chinese) {
                // The built-in array counts from 0: ball 1 is ballDescs[0].
                EXPECT_EQ(it->second, KsConfig::ballDescs[oid - 1]) << "ball " << oid;
            }
        }
        EXPECT_EQ(texts.size(), static_cast<size_t>(KsConfig::kBallCount)) << "two balls read alike";
    }
}

TEST_F(BallDescriptionLanguage, ShowsThePlayersLanguageAndKeepsTheBuiltInSentence) {
    // The first and the last ball are built once, before any language is loaded, so the texts
    // below can differ only if Text looks the sentence up at each call.
    const KsBall origin = ballOf(1);
    const KsBall football = ballOf(KsConfig::kBallCount);
    struct Case {
        const char* language;
        const char* origin;
        const char* football;
    };
    const Case cases[] = {
        {I18NManager::english, "Where every magical ball begins", "A football that sings, dances and raps"},
        {I18NManager::german, "Wo jede magische Kugel beginnt", "Ein Fußball, der singt, tanzt und rappt"},
        {I18NManager::chinese, "诞生一切神奇物种的基础哦", "一只会唱跳rap的足球"},
        {I18NManager::chineseTW, "誕生一切神奇物種的基礎哦", "一隻會唱跳rap的足球"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        I18NManager::Instance().Load(c.language);
        EXPECT_EQ(BallDescription::Text(origin), c.origin);
        EXPECT_EQ(BallDescription::Text(football), c.football);
        // The ball's own field stays the built-in sentence whatever the language.
        EXPECT_EQ(origin.desc, "诞生一切神奇物种的基础哦");
    }
    // Level 99 has no sentence, and the line must then be empty instead of showing a key.
    KsBall unknown;
    unknown.oid = 99;
    unknown.Derive();
    EXPECT_EQ(BallDescription::Text(unknown), "");
}
