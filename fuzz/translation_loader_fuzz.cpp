// libFuzzer target for the translation file parser: any bytes must parse without crashing, and
// every entry must be a line with exactly one "=".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "application/I18NManager.h"
#include "platform/Log.h"

using Kestrow::Application::I18NManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::setLogLevel(platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;

    std::string_view text(reinterpret_cast<const char*>(data), size);
    I18NManager::Dictionary table;
    auto stats = I18NManager::Parse(text, table);

    if (table.size() + stats.duplicates != stats.entries) std::abort();
    for (const auto& [key, value] : table) {
        if (key.find('=') != std::string::npos || value.find('=') != std::string::npos) std::abort();
        if (key.find('\n') != std::string::npos || value.find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
