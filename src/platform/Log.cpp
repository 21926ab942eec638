/*
 * Formats messages and prints those at or above a minimum level to stderr; the level is atomic, so
 * threads may change it while others log.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace platform {

namespace {
std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Info)};
// Indexed by the LogLevel value, so the order must match the enum.
const char* const kPrefix[] = {"debug", "info", "warning", "error"};
}  // namespace

void setLogLevel(LogLevel minimum) {
    minimumLevel = static_cast<int>(minimum);
}
LogLevel logLevel() {
    return static_cast<LogLevel>(minimumLevel.load());
}

void logMessage(LogLevel level, const char* format, ...) {
    if (static_cast<int>(level) < minimumLevel.load()) return;
    // Longer messages are cut to 1023 characters and still terminated.
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // One fprintf per line keeps lines whole when several threads log.
    std::fprintf(stderr, "[%s] %s\n", kPrefix[static_cast<int>(level)], line);
}

}  // namespace platform
