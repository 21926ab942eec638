#include "application/I18NManager.h"

#include <optional>

#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TextResources.h"

namespace Kestrow::Application {

namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<std::string> readTranslation(const std::string& languageName) {
    const std::string path = "I18N/" + languageName;
    if (platform::TextResources* text = platform::services().text) return text->read(path);
    // Before the engine fills in its services (a lookup during start-up) read from the default
    // data folder, so a text never depends on when it was first asked for.
    static const platform::TextResources fallback(platform::TextResources::defaultRoot());
    return fallback.read(path);
}

}  // namespace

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

I18NManager::I18NManager() {
    Reload();
}

std::string I18NManager::GetValue(std::string_view key) const {
    auto it = dic.find(key);
    if (it == dic.end()) return std::string(key);
    return it->second;
}

void I18NManager::Reload() {
    Load(ChooseLanguage());
}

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
        return;
    }
    ParseStats stats = Parse(*text, dic, SourceName(language));
    if (stats.entries == 0 && language != english) {
        // Not one text: the file is damaged, and English reads better than bare keys.
        LOG_ERROR("translation %s holds no texts (%zu unreadable lines); using English",
                  SourceName(language).c_str(), stats.ignored);
        dic.clear();
        language = english;
        if ((text = readTranslation(language))) stats = Parse(*text, dic, SourceName(language));
    }
    LOG_INFO("translation %s: %zu texts", language.c_str(), stats.entries - stats.duplicates);
}

I18NManager::ParseStats I18NManager::Parse(std::string_view text, Dictionary& table,
                                           std::string_view source) {
    ParseStats stats;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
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
        ++stats.entries;
        std::string_view key = line.substr(0, eq);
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
    if (!source.empty() && stats.ignored > kMalformedLinesShown) {
        LOG_WARN("translation %.*s has %zu more lines that are not key=text", static_cast<int>(source.size()),
                 source.data(), stats.ignored - kMalformedLinesShown);
    }
    return stats;
}

std::string I18NManager::LanguageFor(const platform::Locale::Tag& tag) {
    const std::string& l = tag.language;
    if (l == "zh") {
        // Traditional script, or the regions that write it; a bare "zh" also gets Traditional.
        if (tag.script == "Hans") return chinese;
        if (tag.script == "Hant") return chineseTW;
        if (tag.region == "CN" || tag.region == "SG" || tag.region == "MY") return chinese;
        return chineseTW;
    }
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
    if (device.empty()) return english;
    return LanguageFor(device.front());
}

}  // namespace Kestrow::Application
