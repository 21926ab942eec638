/*
 * Splits locale names into language, script and region, and stores one override string. preferred
 * joins SDL's language and country with an underscore and runs the result through parse, so device
 * locales follow the same rules as other text. The override is kept exactly as given, and
 * preferred does not consult it.
 */
#include "platform/Locale.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

#include <cctype>

namespace platform {

namespace {

std::string& overrideValue() {
    static std::string value;
    return value;
}

bool allAlpha(std::string_view s) {
    for (char c : s) {
        // isalpha is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return !s.empty();
}

bool allDigits(std::string_view s) {
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return !s.empty();
}

std::string caseAs(std::string_view s, bool upperFirst, bool upperRest) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        bool upper = i == 0 ? upperFirst : upperRest;
        out[i] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

}  // namespace

std::optional<Locale::Tag> Locale::parse(std::string_view text) {
    // POSIX names carry an encoding and a modifier ("de_DE.UTF-8@euro") that say nothing of the
    // language.
    std::size_t cut = text.find_first_of(".@");
    if (cut != std::string_view::npos) text = text.substr(0, cut);

    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end to close the last part: "pt-BR" gives "pt" and "BR". A doubled
    // separator gives an empty part, which the tests below ignore.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '-' || text[i] == '_') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.empty() || parts[0].size() < 2 || parts[0].size() > 3 || !allAlpha(parts[0]))
        return std::nullopt;

    Tag tag;
    tag.language = caseAs(parts[0], false, false);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::string_view p = parts[i];
        // A script counts only before a region, and the first match of each wins. "zh-Hant-TW"
        // fills all three fields, while "es-419" has no script and takes the three digits as its
        // region.
        if (tag.script.empty() && tag.region.empty() && p.size() == 4 && allAlpha(p)) {
            tag.script = caseAs(p, true, false);
        } else if (tag.region.empty() &&
                   ((p.size() == 2 && allAlpha(p)) || (p.size() == 3 && allDigits(p)))) {
            tag.region = caseAs(p, true, true);
        }
        // Variants and extensions ("-u-nu-latn") do not choose a translation.
    }
    return tag;
}

std::vector<Locale::Tag> Locale::preferred() {
    std::vector<Tag> tags;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return tags;
    // SDL ends the array with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string text = l->language;
        if (l->country) {
            text += '_';
            text += l->country;
        }
        // Names that do not parse are left out; the others keep SDL's order.
        if (auto tag = parse(text)) tags.push_back(*tag);
    }
    // The caller owns SDL's array; the tags hold their own copies of the text.
    SDL_free(locales);
    return tags;
}

void Locale::setOverride(std::string value) {
    overrideValue() = std::move(value);
}

const std::string& Locale::override() {
    return overrideValue();
}

}  // namespace platform
