#pragma once
// Ranges for the stored and design integers that feed exponents, counters and sums. Values
// outside them come only from a damaged or edited store or data file: they are brought to the
// nearest end and logged with the key, so one hostile number cannot hang a frame (10^2147483647)
// or overflow an int (a balance at the limit plus a grant).

#include <string_view>

namespace ValueBounds {

// Far beyond any reachable progress, small enough that the numbers they make stay cheap:
// level 100000 needs an experience of about 20000 digits.
inline constexpr int MaxGameLevel = 100000;
inline constexpr int MaxStage = 1000;
inline constexpr int MaxStars = 1000;
// Species levels, videos watched, research levels and roster positions.
inline constexpr int MaxCount = 1000000;

// `value` brought into min..max; a value outside is logged as `what`.
int Bounded(int value, int min, int max, std::string_view what);
// The stored int under `key` (or `fallback` when absent), brought into min..max; a value outside
// is logged and replaced in the store by the bounded one.
int StoredInt(std::string_view key, int fallback, int min, int max);
// "gameLevel", within 1..MaxGameLevel.
int StoredGameLevel();
// a + b, stopping at the ends of the int range; a sum that would pass one is logged as `what`.
int SaturatingAdd(int a, int b, std::string_view what);

}  // namespace ValueBounds
