/*
 * Reads numbers and decimal texts and returns values within fixed ranges, logging each one it had
 * to change. The Stored functions fetch from the preferences and then apply the range check;
 * StoredInt and StoredAmount also write the repaired value back, while StoredTime only substitutes
 * the fallback. Nothing is kept between calls except the largest amount, which is built once.
 */
#include "core/ValueBounds.h"

#include "core/Config.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/Saturating.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <string>

namespace ValueBounds {

namespace {

// Needs min <= max. With 1..100000, a level of 0 gives 1 and 250000 gives 100000.
template <typename T>
T BoundedValue(T value, T min, T max, std::string_view what) {
  if (value >= min && value <= max) return value;
  const T used = value < min ? min : max;
  platform::LogWarning("{} holds {}, outside {}..{}; using {}", what, value, min, max, used);
  return used;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The start of a damaged text, enough to recognise it in the log.
std::string_view Excerpt(std::string_view text) {
  return text.substr(0, 40);
}

// Built on first use and kept, since making a number of 100000 digits for each repair would be
// costly.
const BigInt& MaxAmount() {
  static const BigInt max = BigInt::Pow10(int(MaxAmountDigits)) - 1;  // MaxAmountDigits nines
  return max;
}

}  // namespace

int Bounded(int value, int min, int max, std::string_view what) {
  return BoundedValue(value, min, max, what);
}

std::int64_t Bounded(std::int64_t value, std::int64_t min, std::int64_t max, std::string_view what) {
  return BoundedValue(value, min, max, what);
}

// The bounded value is stored back, so the next read (several views read these keys on every
// refresh) finds it in range and the log names the damage once.
int StoredInt(std::string_view key, int fallback, int min, int max) {
  const int stored = PlayerPrefsUtils::GetInt(key, fallback);
  // Returns before the label is formatted, which keeps the usual read cheap. An absent key passes
  // through the same check with `fallback`, so a fallback outside the range is bounded and stored
  // as well.
  if (stored >= min && stored <= max) return stored;
  const int used = Bounded(stored, min, max, fmt::format("preference \"{}\"", key));
  if (used != stored) PlayerPrefsUtils::SetInt(key, used);
  return used;
}

int StoredGameLevel() {
  return StoredInt(Key::GameLevel, Config::NormalLevel, 1, MaxGameLevel);
}

std::int64_t StoredTime(std::string_view key, std::int64_t fallback) {
  const std::int64_t stored = PlayerPrefsUtils::GetLong(key, fallback);
  if (stored >= 0 && stored <= MaxTime) return stored;
  platform::LogWarning("preference \"{}\" holds the time {}, outside 0..{}; using {}", key, stored, MaxTime,
                       fallback);
  // The fallback is returned as given, without a range check, and the stored text stays, so the
  // warning repeats at each read.
  return fallback;
}

BigInt Amount(std::string_view text, std::string_view what, bool* repaired) {
  if (repaired) *repaired = false;
  std::string_view digits = text;
  while (!digits.empty() && IsBlank(digits.front())) digits.remove_prefix(1);
  while (!digits.empty() && IsBlank(digits.back())) digits.remove_suffix(1);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  // At most one sign has been removed by now, so "+-5", "12a", a lone "-" and an empty text all
  // fail here.
  const bool decimal = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  // Logs and flags a repair in one place. A value above 64 bits can only be the largest amount, so
  // it is logged as a power of ten instead of 100000 nines.
  const auto repair = [&](std::string_view reason, const BigInt& used) {
    platform::LogWarning("{} holds '{}'{}, {}; using {}", what, Excerpt(text), text.size() > 40 ? "..." : "",
                         reason,
                         used.BitLength() > 64 ? fmt::format("10^{} - 1", MaxAmountDigits) : used.ToString());
    if (repaired) *repaired = true;
    return used;
  };
  if (!decimal) return repair("not a decimal amount", BigInt());
  // Leading zeros go before the sign and length checks: "-000" is plain 0 and needs no repair, and
  // a short number padded with zeros is not taken for a long one.
  const std::size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant == std::string_view::npos) return BigInt();
  digits.remove_prefix(firstSignificant);
  if (negative) return repair("a negative amount", BigInt());
  // Checked before parsing: reading millions of digits is itself the cost being avoided.
  if (digits.size() > MaxAmountDigits)
    return repair(fmt::format("{} digits, more than any amount of the game", digits.size()), MaxAmount());
  return BigInt::Parse(digits);
}

BigInt StoredAmount(std::string_view key) {
  const std::string text = PlayerPrefsUtils::GetString(key, "0");
  bool repaired = false;
  BigInt amount = Amount(text, fmt::format("preference \"{}\"", key), &repaired);
  // Stored back in plain decimal form, so the next read passes without a repair.
  if (repaired) PlayerPrefsUtils::SetString(key, amount.ToString());
  return amount;
}

int SaturatingAdd(int a, int b, std::string_view what) {
  const int sum = Saturating::Add(a, b);
  // The 64-bit sum cannot overflow, so a mismatch means the int sum was cut: 2147483647 + 1 is
  // 2147483648 here, while `sum` stays at 2147483647.
  if (sum == std::int64_t{a} + b) return sum;
  platform::LogError("{}: {} + {} passes the int range; keeping {}", what, a, b, sum);
  return sum;
}

}  // namespace ValueBounds
