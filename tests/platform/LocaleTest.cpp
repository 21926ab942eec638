/*
 * Tests reading locale tags, asking SDL for the preferred ones, and storing an override. Parsing
 * evens out upper and lower case and drops encodings, modifiers and extensions, so tags from
 * different systems compare equal.
 */
#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::Locale;

TEST(Locale_Parse, PosixAndBcp47Forms) {
    struct Case {
        const char* text;
        const char* language;
        const char* script;
        const char* region;
    };
    const Case cases[] = {
        {"de", "de", "", ""},          {"de_DE.UTF-8", "de", "", "DE"},
        {"pt-br", "pt", "", "BR"},     {"zh-Hant-TW", "zh", "Hant", "TW"},
        {"ZH_hans", "zh", "Hans", ""}, {"es-419", "es", "", "419"},
        {"sr@latin", "sr", "", ""},    {"en-US-u-nu-latn", "en", "", "US"},
    };
    for (const Case& c : cases) {
        auto tag = Locale::parse(c.text);
        // Stops the test here, since the lines below dereference the tag.
        ASSERT_TRUE(tag) << c.text;
        EXPECT_EQ(tag->language, c.language) << c.text;
        EXPECT_EQ(tag->script, c.script) << c.text;
        EXPECT_EQ(tag->region, c.region) << c.text;
    }
    // The language must be letters of a plausible length: "1de" and "d3" fail on the digit.
    for (const char* bad : {"", "C", "German", "1de", "-", "d3"}) EXPECT_FALSE(Locale::parse(bad)) << bad;
}

TEST(Locale_Preferred, ReadsTheSystemLocaleThroughSdl) {
    const char* oldHint = std::getenv("SDL_PREFERRED_LOCALES");
    std::string saved = oldHint ? oldHint : "";
    setenv("SDL_PREFERRED_LOCALES", "uk_UA,en_US", 1);
    auto tags = Locale::preferred();
    // Restored before the assertions, because a failing ASSERT returns at once and would leave the
    // changed variable to later tests.
    if (oldHint) {
        setenv("SDL_PREFERRED_LOCALES", saved.c_str(), 1);
    } else {
        unsetenv("SDL_PREFERRED_LOCALES");
    }
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0], (Locale::Tag{"uk", "", "UA"}));
    EXPECT_EQ(tags[1], (Locale::Tag{"en", "", "US"}));
}

TEST(Locale_Override, StoresAndClears) {
    Locale::setOverride("zh-TW");
    EXPECT_EQ(Locale::override(), "zh-TW");
    // An empty string means no override, which also leaves later tests unaffected.
    Locale::setOverride("");
    EXPECT_TRUE(Locale::override().empty());
}
