#include "core/ValueBounds.h"

#include "core/Config.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

namespace ValueBounds {

int Bounded(int value, int min, int max, std::string_view what) {
  if (value >= min && value <= max) return value;
  const int used = value < min ? min : max;
  platform::LogWarning("{} holds {}, outside {}..{}; using {}", what, value, min, max, used);
  return used;
}

// The bounded value is stored back, so the next read (several views read these keys on every
// refresh) finds it in range and the log names the damage once.
int StoredInt(std::string_view key, int fallback, int min, int max) {
  const int stored = PlayerPrefsUtils::GetInt(key, fallback);
  if (stored >= min && stored <= max) return stored;
  const int used = Bounded(stored, min, max, fmt::format("preference \"{}\"", key));
  if (used != stored) PlayerPrefsUtils::SetInt(key, used);
  return used;
}

int StoredGameLevel() { return StoredInt(Key::GameLevel, Config::NormalLevel, 1, MaxGameLevel); }

int SaturatingAdd(int a, int b, std::string_view what) {
  const std::int64_t sum = std::int64_t{a} + b;
  constexpr std::int64_t low = std::numeric_limits<int>::min();
  constexpr std::int64_t high = std::numeric_limits<int>::max();
  if (sum >= low && sum <= high) return static_cast<int>(sum);
  const int used = static_cast<int>(sum < low ? low : high);
  platform::LogError("{}: {} + {} passes the int range; keeping {}", what, a, b, used);
  return used;
}

}  // namespace ValueBounds
