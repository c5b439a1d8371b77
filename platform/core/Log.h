#pragma once
// The engine's debug log: one line per message on stderr, optionally mirrored to a capture
// that tests read. LogOnce suppresses repeats of the same key for the whole run.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Writes one line. Safe to call from any thread.
void Log(LogLevel level, std::string_view message);

// Writes the message only the first time `key` is seen in this process.
void LogOnce(LogLevel level, std::string_view key, std::string_view message);

// Receives every line written (for tests); pass an empty function to remove it.
void SetLogSink(std::function<void(LogLevel, std::string_view)> sink);

// Silences stderr output (the sink still receives lines); the headless runner's --quiet uses it.
void SetLogToStderr(bool enabled);
// Keeps lines below `least` off stderr (the sink still receives them); returns the level before.
LogLevel SetStderrLogLevel(LogLevel least);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace platform
