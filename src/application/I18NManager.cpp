/*
 * Chooses a translation file, parses its key=text lines into one dictionary and answers lookups
 * from it. Creating the instance runs ChooseLanguage, Load, Parse and CheckForms in that order, so
 * a lookup works on a table whose plural forms have been checked. The chosen language name is
 * shared state: it names the file and also selects the plural rule, so it must match the loaded
 * dictionary. Choice and loading fall back to English, while a key that is not found is returned
 * as its own text.
 */
#include "application/I18NManager.h"

#include <optional>

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TextResources.h"

namespace Kestrow::Application {

namespace {

// Folds only A-Z, without consulting the C locale, so the result is the same on a device set to
// any language.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The categories a plural form line may name, in the order of I18NManager::Plural.
constexpr std::string_view kPluralNames[] = {"zero", "one", "two", "few", "many", "other"};

// Whether a "KEY#..." key names one or two categories after a non-empty key.
bool wellFormedPlural(std::string_view key, std::size_t hash) {
    // A line such as "#few=..." has no key in front of the form, so it is refused.
    if (hash == 0) return false;
    std::string_view rest = key.substr(hash + 1);
    std::size_t second = rest.find('#');
    if (second == std::string_view::npos) return I18NManager::PluralNamed(rest).has_value();
    // For "KEY#few#one" the rest is "few#one", split into "few" and "one". A third "#" stays in
    // the last piece, which then matches no category and is refused.
    return I18NManager::PluralNamed(rest.substr(0, second)) && I18NManager::PluralNamed(rest.substr(second + 1));
}

// An empty optional means the file could not be read, which Load takes as the signal to try
// English.
std::optional<std::string> readTranslation(const std::string& languageName) {
    const std::string path = "I18N/" + languageName;
    if (platform::TextResources* text = platform::services().text) return text->read(path);
    // Before the engine fills in its services (a lookup during start-up) read from the default
    // data folder, so a text never depends on when it was first asked for.
    static const platform::TextResources fallback(platform::TextResources::defaultRoot());
    return fallback.read(path);
}

}  // namespace

// Only labels log lines; it falls back to the relative path when no text service is set or the
// file is not found.
std::string I18NManager::SourceName(const std::string& languageName) {
    const std::string path = "I18N/" + languageName;
    if (platform::TextResources* text = platform::services().text) {
        std::string file = text->resolve(path);
        if (!file.empty()) return file;
    }
    return path;
}

I18NManager& I18NManager::Instance() {
    static I18NManager manager;
    return manager;
}

// Loads here so that Instance() cannot hand out a manager that has not tried to read a file.
I18NManager::I18NManager() {
    Reload();
}

// The dictionary's transparent comparison lets find take the view directly, without building a
// string for each lookup.
std::string I18NManager::GetValue(std::string_view key) const {
    auto it = dic.find(key);
    if (it == dic.end()) return std::string(key);
    return it->second;
}

I18NManager::Plural I18NManager::PluralOf(std::string_view languageName, long long n) {
    // Plural rules work on the absolute value. Subtracting in unsigned arithmetic also handles the
    // smallest long long, whose plain negation would overflow.
    const unsigned long long i = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const unsigned long long mod10 = i % 10, mod100 = i % 100;
    const std::string_view l = languageName;
    if (l == arab) {
        if (i == 0) return Plural::zero;
        if (i == 1) return Plural::one;
        if (i == 2) return Plural::two;
        // From here the last two digits decide: 103 is few and 111 is many, while 100, 101 and 102
        // reach other.
        if (mod100 >= 3 && mod100 <= 10) return Plural::few;
        if (mod100 >= 11) return Plural::many;
        return Plural::other;
    }
    if (l == russian || l == ukrainian) {
        // The teens are exceptions to the last-digit rule: 21 is one but 11 is many, and 22 is few
        // but 12 is many.
        if (mod10 == 1 && mod100 != 11) return Plural::one;
        if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14)) return Plural::few;
        return Plural::many;
    }
    if (l == romanian) {
        if (i == 1) return Plural::one;
        // 0, 2-19 and 101-119 are few; 101 lands here because only an exact 1 is one. 20 and 100
        // are other.
        if (i == 0 || (mod100 >= 1 && mod100 <= 19)) return Plural::few;
        return Plural::other;
    }
    if (l == french || l == portuguese || l == spanish) {
        // Whole millions take "de" (un million de ...).
        if (i != 0 && i % 1000000 == 0) return Plural::many;
        // Zero separates these languages: Spanish words 0 as other, French and Portuguese as one.
        if (l == spanish) return i == 1 ? Plural::one : Plural::other;
        return i <= 1 ? Plural::one : Plural::other;
    }
    if (l == english || l == german || l == turkish) return i == 1 ? Plural::one : Plural::other;
    return Plural::other;  // Chinese, Japanese, Korean: one form for every count
}

std::string_view I18NManager::PluralName(Plural category) {
    // The enum value is the array index, so the order of Plural and kPluralNames must change
    // together.
    return kPluralNames[static_cast<std::size_t>(category)];
}

// The match is exact, including case, so "Few" or an empty name gives no category and Parse
// rejects the line.
std::optional<I18NManager::Plural> I18NManager::PluralNamed(std::string_view name) {
    for (std::size_t c = 0; c < std::size(kPluralNames); ++c) {
        if (kPluralNames[c] == name) return static_cast<Plural>(c);
    }
    return std::nullopt;
}

std::string I18NManager::GetPlural(std::string_view key, long long n) const {
    std::string form(key);
    form += '#';
    const std::size_t base = form.size();
    for (Plural c : {PluralOf(language, n), Plural::other}) {
        // Cuts the form back to "KEY#" before the next category is added. In Russian, 22 tries
        // "KEY#few" and then "KEY#other".
        form.resize(base);
        form += PluralName(c);
        if (auto it = dic.find(form); it != dic.end()) return it->second;
    }
    return GetValue(key);
}

// Russian counts 21 and 3 look for "KEY#one#few". If that line is absent, the second count no
// longer affects the wording.
std::string I18NManager::GetPlural(std::string_view key, long long n, long long second) const {
    std::string form(key);
    form += '#';
    form += PluralName(PluralOf(language, n));
    form += '#';
    form += PluralName(PluralOf(language, second));
    if (auto it = dic.find(form); it != dic.end()) return it->second;
    return GetPlural(key, n);
}

void I18NManager::CheckForms(const std::string& source) {
    bool used[std::size(kPluralNames)] = {};
    // Apart from the whole-million rule, categories depend on small exact values or the last two
    // digits, so 0-999 covers them; 1000000 is added for the French, Portuguese and Spanish many.
    for (long long n = 0; n < 1000; ++n) used[static_cast<std::size_t>(PluralOf(language, n))] = true;
    used[static_cast<std::size_t>(PluralOf(language, 1000000))] = true;
    used[static_cast<std::size_t>(Plural::other)] = true;  // the general form is always asked for
    for (auto it = dic.begin(); it != dic.end();) {
        const std::string& key = it->first;
        const std::size_t hash = key.find('#');
        if (hash == std::string::npos) {
            ++it;
            continue;
        }
        const std::string_view base = std::string_view(key).substr(0, hash);
        if (!dic.contains(base)) {
            // Without its plain line a form would stand in for every other count as a bare key.
            LOG_WARN("translation %s: the form '%s' has no plain line '%.*s'; ignored", source.c_str(), key.c_str(),
                     static_cast<int>(base.size()), base.data());
            // Erase returns the next element, so the loop must not advance again. The key and base
            // refer into the erased entry, which is why the warning comes first.
            it = dic.erase(it);
            continue;
        }
        // Takes the categories one at a time, so "few#one" checks "few" and then "one". A category
        // that is never used only causes a warning; the entry stays.
        std::string_view rest = std::string_view(key).substr(hash + 1);
        while (!rest.empty()) {
            const std::size_t next = rest.find('#');
            std::optional<Plural> c = PluralNamed(rest.substr(0, next));
            if (c && !used[static_cast<std::size_t>(*c)])
                LOG_WARN("translation %s: the form '%s' names a category %s never uses", source.c_str(), key.c_str(),
                         language.c_str());
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        }
        ++it;
    }
}

void I18NManager::Reload() {
    Load(ChooseLanguage());
}

// Replaces the whole dictionary, so texts of two languages never mix. The language is updated at
// each fallback because the plural rules follow it.
void I18NManager::Load(const std::string& languageName) {
    dic.clear();
    language = languageName;
    std::optional<std::string> text = readTranslation(languageName);
    if (!text && languageName != english) {
        LOG_WARN("translation '%s' is missing, using English", languageName.c_str());
        language = english;
        text = readTranslation(language);
    }
    if (!text) {
        LOG_ERROR("no translation file could be read; texts show their English keys");
        // The dictionary is empty and the language is English at this point, so GetValue returns
        // the keys themselves.
        return;
    }
    ParseStats stats = Parse(*text, dic, SourceName(language));
    if (stats.entries == 0 && language != english) {
        // Not one text: the file is damaged, and English reads better than bare keys.
        LOG_ERROR("translation %s holds no texts (%zu unreadable lines); using English",
                  SourceName(language).c_str(), stats.ignored);
        dic.clear();
        language = english;
        // If English cannot be read either, stats keeps its zero count and the dictionary stays
        // empty.
        if ((text = readTranslation(language))) stats = Parse(*text, dic, SourceName(language));
    }
    // Must wait until the language is final, since the same form can be valid in one language and
    // unused in another.
    CheckForms(SourceName(language));
    // Repeated keys are counted in entries too, so 10 entries with 2 duplicates are reported as 8
    // texts.
    LOG_INFO("translation %s: %zu texts", language.c_str(), stats.entries - stats.duplicates);
}

// Adds to the table without clearing it, so keys already present win over the parsed ones; Load
// empties it first.
I18NManager::ParseStats I18NManager::Parse(std::string_view text, Dictionary& table,
                                           std::string_view source) {
    ParseStats stats;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    // The "<=" lets the piece after the last line feed be read too. For "A=1\n" that is an empty
    // line, which is skipped without being counted.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        ++lineNumber;
        pos = end + 1;

        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || line.find('=', eq + 1) != std::string_view::npos) {
            // A line without exactly one "=" (a text holding a second "=", a damaged file) adds
            // nothing; say where, so that the missing text can be found.
            if (!line.empty() && line != "\r") {
                ++stats.ignored;
                if (!source.empty() && stats.ignored <= kMalformedLinesShown) {
                    LOG_WARN("translation %.*s line %zu is not key=text; ignored", static_cast<int>(source.size()),
                             source.data(), lineNumber);
                }
            }
            continue;
        }
        std::string_view key = line.substr(0, eq);
        // Only a "#" in the key marks a form; one in the translation is ordinary text.
        if (std::size_t hash = key.find('#'); hash != std::string_view::npos && !wellFormedPlural(key, hash)) {
            // A misspelt form would never be asked for; the plain line is shown for its counts.
            ++stats.ignored;
            if (!source.empty() && stats.ignored <= kMalformedLinesShown) {
                LOG_WARN("translation %.*s line %zu: '%.*s' is not a plural form (KEY#one, KEY#few#one, ... with "
                         "zero, one, two, few, many or other); the plain line is used",
                         static_cast<int>(source.size()), source.data(), lineNumber, static_cast<int>(key.size()),
                         key.data());
            }
            continue;
        }
        ++stats.entries;
        auto [it, added] = table.try_emplace(std::string(key), line.substr(eq + 1));
        if (!added) {
            // Keep the first translation: a later copy is most likely a pasted leftover, and the
            // whole file must not be lost to one repeated line.
            ++stats.duplicates;
            LOG_WARN("translation %.*s line %zu repeats the key '%.*s'; the first one is kept",
                     static_cast<int>(source.size()), source.data(), lineNumber, static_cast<int>(key.size()),
                     key.data());
        }
    }
    // With 8 ignored lines, 5 have been shown one by one and this reports the other 3.
    if (!source.empty() && stats.ignored > kMalformedLinesShown) {
        LOG_WARN("translation %.*s has %zu more lines that are not key=text", static_cast<int>(source.size()),
                 source.data(), stats.ignored - kMalformedLinesShown);
    }
    return stats;
}

std::string I18NManager::LanguageFor(const platform::Locale::Tag& tag) {
    const std::string& l = tag.language;
    // The script outranks the region, so zh-Hant-CN gets Traditional and zh-Hans-TW Simplified.
    if (l == "zh") {
        // Traditional script, or the regions that write it; a bare "zh" also gets Traditional.
        if (tag.script == "Hans") return chinese;
        if (tag.script == "Hant") return chineseTW;
        if (tag.region == "CN" || tag.region == "SG" || tag.region == "MY") return chinese;
        return chineseTW;
    }
    // Regions play no part for these languages: pt-BR and pt-PT share one file. A code not listed
    // gets English.
    static const std::pair<const char*, const char*> table[] = {
        {"en", english}, {"de", german},    {"es", spanish},  {"fr", french},   {"pt", portuguese},
        {"ru", russian}, {"uk", ukrainian}, {"ro", romanian}, {"mo", romanian}, {"tr", turkish},
        {"ar", arab},    {"ko", korean},    {"ja", japanese},
    };
    for (const auto& [code, file] : table) {
        if (l == code) return file;
    }
    return english;
}

// Returns the spelling from allLanguages rather than the typed one, because PluralOf compares
// names exactly. A code that parses but is not in the table gives English, not an empty result.
std::string I18NManager::LanguageForOverride(std::string_view value) {
    for (const char* name : allLanguages) {
        if (equalsIgnoreCase(value, name)) return name;
    }
    if (auto tag = platform::Locale::parse(value)) return LanguageFor(*tag);
    return {};
}

std::string I18NManager::ChooseLanguage() {
    const std::string& wanted = platform::Locale::override();
    if (!wanted.empty()) {
        std::string file = LanguageForOverride(wanted);
        if (!file.empty()) return file;
        LOG_WARN("--lang '%s' is neither a translation nor a language code; using the device language",
                 wanted.c_str());
    }
    std::vector<platform::Locale::Tag> device = platform::Locale::preferred();
    // Tested before front(), which is undefined on an empty vector. Only the first locale counts,
    // so an unsupported first choice gives English even if the second has a file.
    if (device.empty()) return english;
    return LanguageFor(device.front());
}

}  // namespace Kestrow::Application
