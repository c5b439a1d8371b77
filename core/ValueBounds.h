#pragma once
// Ranges for the stored and design numbers that feed exponents, counters, sums and clocks. Values
// outside them come only from a damaged or edited store or data file: they are brought to the
// nearest end and logged with the key, so one hostile number cannot hang a frame (10^2147483647),
// overflow an int (a balance at the limit plus a grant) or wrap a time (now + 2^63).

#include "core/BigInt.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ValueBounds {

// Far beyond any reachable progress, small enough that the numbers they make stay cheap:
// level 100000 needs an experience of about 20000 digits.
inline constexpr int MaxGameLevel = 100000;
inline constexpr int MaxStage = 1000;
inline constexpr int MaxStars = 1000;
// Species levels, videos watched, research levels, roster positions, chips of one bag entry,
// task targets and rewards, gift fragments waiting.
inline constexpr int MaxCount = 1000000;
// Income multiple of one booster: twenty times the largest chip the shop sells (x50).
inline constexpr int MaxMultiple = 1000;
// Stored Unix times in seconds: the last second of the year 9999. A sum of two such values, or
// one of them in milliseconds, stays far inside 64 bits.
inline constexpr std::int64_t MaxTime = 253402300799;
// Stored spans in seconds (a booster's duration): a century, far beyond the longest chip sold (a
// day), and short enough that now plus the span is still a time the calendar shows.
inline constexpr std::int64_t MaxSpan = std::int64_t{100} * 366 * 24 * 3600;
// Decimal digits of the largest stored amount (milk, gold, experience, task amounts). The
// largest amount the formulas reach within the bounds above is the level reward near level
// 100000, about 10^20007 (the factory's bottle value at its top level is about 10^10000, a
// species' yield at stage 1000 and 1000 stars about 10^1300); a lifetime of sales, boosters and
// rewards adds no more than some 30 digits to that. Five times those digits is room to spare,
// and an amount of that length still costs a frame about a quarter of a millisecond.
inline constexpr std::size_t MaxAmountDigits = 100000;

// `value` brought into min..max; a value outside is logged as `what`.
int Bounded(int value, int min, int max, std::string_view what);
std::int64_t Bounded(std::int64_t value, std::int64_t min, std::int64_t max, std::string_view what);
// The stored int under `key` (or `fallback` when absent), brought into min..max; a value outside
// is logged and replaced in the store by the bounded one.
int StoredInt(std::string_view key, int fallback, int min, int max);
// "gameLevel", within 1..MaxGameLevel.
int StoredGameLevel();
// The stored Unix time under `key` (a 64-bit decimal text). Absent, unreadable or outside
// 0..MaxTime (no clock gives such a time; either end would pay a span or lock one), it is
// logged and reads as `fallback`.
std::int64_t StoredTime(std::string_view key, std::int64_t fallback);
// The amount a decimal text holds, within 0..10^MaxAmountDigits − 1: a negative amount reads as
// 0, a longer one as that largest amount, a text that is not a decimal integer as 0. Each repair
// is logged as `what`; `repaired`, when given, tells whether one was made.
BigInt Amount(std::string_view text, std::string_view what, bool* repaired = nullptr);
// The amount stored as decimal text under `key` (absent: 0), as Amount; a repaired amount is
// stored back so the log names the damage once.
BigInt StoredAmount(std::string_view key);
// a + b, stopping at the ends of the int range; a sum that would pass one is logged as `what`.
int SaturatingAdd(int a, int b, std::string_view what);

}  // namespace ValueBounds
