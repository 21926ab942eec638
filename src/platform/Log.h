#pragma once

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// printf-style logging to stderr, one line per call, with the level as prefix.
void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void setLogLevel(LogLevel minimum);
LogLevel logLevel();

}  // namespace platform

#define LOG_DEBUG(...) ::platform::logMessage(::platform::LogLevel::Debug, __VA_ARGS__)
#define LOG_INFO(...) ::platform::logMessage(::platform::LogLevel::Info, __VA_ARGS__)
#define LOG_WARN(...) ::platform::logMessage(::platform::LogLevel::Warning, __VA_ARGS__)
#define LOG_ERROR(...) ::platform::logMessage(::platform::LogLevel::Error, __VA_ARGS__)
