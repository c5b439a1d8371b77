#include "platform/time/WallClock.h"

#include <chrono>

namespace platform {

namespace {

double SystemSeconds() {
  // system_clock counts Unix time on every platform we target (guaranteed since C++20).
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(sinceEpoch).count();
}

}  // namespace

double SystemWallClock::Now() const {
  return (frameStart ? *frameStart : SystemSeconds()) + offsetSeconds;
}

void SystemWallClock::FrameStepped(double) {
  frameStart = SystemSeconds();
}

}  // namespace platform
