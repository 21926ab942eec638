#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Locale.h"

namespace Kestrow::Application {

// Maps the game's English texts (the keys) to the player's language. Created and loaded on first
// use, so it is safe before any scene exists.
//
// Code that shows a fixed text looks it up with a string literal in exactly this form, which the
// key test scans for in src/ and checks against data/I18N/English.txt:
//     I18NManager::Instance().GetValue("RESTART")
// A key kept in a table and looked up later is marked where it is written:
//     I18NManager::Key("PLAY {0} GAMES")
class I18NManager {
public:
    // Translation file names (data/I18N/<name>.txt).
    static constexpr const char* chinese = "Chinese";
    static constexpr const char* chineseTW = "ChineseZh";
    static constexpr const char* english = "English";
    static constexpr const char* german = "German";
    static constexpr const char* spanish = "Spanish";
    static constexpr const char* french = "French";
    static constexpr const char* portuguese = "Portuguese";
    static constexpr const char* russian = "Russian";
    static constexpr const char* ukrainian = "Ukrainian";
    static constexpr const char* romanian = "Romanian";
    static constexpr const char* turkish = "Turkish";
    static constexpr const char* arab = "Arab";
    static constexpr const char* korean = "Korean";
    static constexpr const char* japanese = "Japanese";
    static constexpr const char* const allLanguages[] = {chinese, chineseTW,  english, german,    spanish,
                                                         french,  portuguese, russian, ukrainian, romanian,
                                                         turkish, arab,       korean,  japanese};

    using Dictionary = std::map<std::string, std::string, std::less<>>;

    // What one pass over a translation file found.
    struct ParseStats {
        std::size_t entries = 0;     // lines that added an entry
        std::size_t ignored = 0;     // non-empty lines without exactly one "=", bad form keys
        std::size_t duplicates = 0;  // keys seen again (the first translation is kept)
    };

    static I18NManager& Instance();

    // The translation of key, or key itself when the table has none.
    std::string GetValue(std::string_view key) const;

    // The grammatical number a count takes in a language (the CLDR cardinal categories, for
    // whole numbers).
    enum class Plural { zero, one, two, few, many, other };
    static Plural PluralOf(std::string_view languageName, long long n);
    static std::string_view PluralName(Plural category);
    // The category a form line names ("few" in "KEY#few"), if it is one.
    static std::optional<Plural> PluralNamed(std::string_view name);

    // The translation of key worded for count n: the line "KEY#<category of n>", else
    // "KEY#other", else the plain "KEY" line (so a file without forms reads as before).
    std::string GetPlural(std::string_view key, long long n) const;
    // For a text with two counts: "KEY#<category of n>#<category of second>" first, then the
    // forms for n alone as above.
    std::string GetPlural(std::string_view key, long long n, long long second) const;

    // Marks a literal as a translation key for the key test; returns it unchanged.
    static constexpr std::string_view Key(std::string_view key) { return key; }

    // Name of the translation file in use.
    const std::string& Language() const { return language; }
    const Dictionary& Entries() const { return dic; }

    // Loads data/I18N/<languageName>; an unknown or unreadable file falls back to English (logged).
    void Load(const std::string& languageName);
    // Loads the file chosen by ChooseLanguage().
    void Reload();

    // The file for the --lang override when one is set and understood, else for the device's
    // most preferred locale, else English.
    static std::string ChooseLanguage();
    // The file for one locale: the device-language table.
    static std::string LanguageFor(const platform::Locale::Tag& tag);
    // The file for a --lang value: a file name (any letter case) or a language code; empty when
    // it is neither.
    static std::string LanguageForOverride(std::string_view value);

    // Fills table from a translation file's text: lines split at "\n", each line split at every
    // "="; exactly two pieces add key = first, translation = second (a "\r" before the line feed
    // stays in the translation). source names the file in log lines.
    // A key with "#" is a plural form, "KEY#few" or "KEY#few#one"; one naming no category (or more
    // than two) is logged and ignored, so the plain line is shown instead.
    // With a source name (the file), every line that is not key=text is warned about with its
    // line number (the first few, then a count).
    static ParseStats Parse(std::string_view text, Dictionary& table, std::string_view source = {});
    static constexpr std::size_t kMalformedLinesShown = 5;

private:
    // Drops the forms whose plain line is missing and warns of forms the language never uses.
    void CheckForms(const std::string& source);
    // The translation file of a language, for messages.
    static std::string SourceName(const std::string& languageName);
    I18NManager();

    std::string language;
    Dictionary dic;
};

}  // namespace Kestrow::Application
