/*
 * Filters each message by level for stderr and hands it unfiltered to an optional sink, with one
 * mutex guarding the settings, the seen keys and the output itself.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace platform {
namespace {

std::mutex logMutex;
std::function<void(LogLevel, std::string_view)> logSink;
std::set<std::string, std::less<>> seenKeys;
bool toStderr = true;
LogLevel stderrLeast = LogLevel::Info;

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  std::lock_guard lock(logMutex);
  // A string_view need not end in a null, so the precision bounds the read.
  if (toStderr && level >= stderrLeast) std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), int(message.size()), message.data());
  // Runs with logMutex held, so a sink must not call back into these functions.
  if (logSink) logSink(level, message);
}

void LogOnce(LogLevel level, std::string_view key, std::string_view message) {
  {
    // This scope releases the non-recursive mutex before Log locks it again.
    std::lock_guard lock(logMutex);
    if (!seenKeys.emplace(key).second) return;
  }
  Log(level, message);
}

void SetLogSink(std::function<void(LogLevel, std::string_view)> sink) {
  std::lock_guard lock(logMutex);
  logSink = std::move(sink);
}

void SetLogToStderr(bool enabled) {
  std::lock_guard lock(logMutex);
  toStderr = enabled;
}

LogLevel SetStderrLogLevel(LogLevel least) {
  std::lock_guard lock(logMutex);
  return std::exchange(stderrLeast, least);
}

}  // namespace platform
