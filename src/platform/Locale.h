#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The player's language: the device's preferred locales (through SDL), or an override set from
// the command line (--lang). Knows nothing of the game's translation files.
class Locale {
public:
    // One locale: language lower case ("zh"), script title case ("Hant"), region upper case ("TW").
    struct Tag {
        std::string language;
        std::string script;
        std::string region;
        bool operator==(const Tag&) const = default;
    };

    // Parses "de", "de_DE", "pt-BR", "zh-Hant-TW", "de_DE.UTF-8", "sr@latin"; nothing when the text
    // does not start with a language code of two or three letters.
    static std::optional<Tag> parse(std::string_view text);

    // The device's preferred locales, most preferred first; empty when the system names none.
    static std::vector<Tag> preferred();

    // Either a language code ("de", "zh-TW") or a translation file name ("German"); the caller
    // decides what the text means. An empty text clears the override.
    static void setOverride(std::string value);
    static const std::string& override();
};

}  // namespace platform
