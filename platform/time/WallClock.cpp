#include "platform/time/WallClock.h"

#include <chrono>

namespace platform {

double SystemWallClock::Now() const {
  // system_clock counts Unix time on every platform we target (guaranteed since C++20).
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(sinceEpoch).count() + offsetSeconds;
}

}  // namespace platform
