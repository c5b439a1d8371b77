#include "core/GoldNum.h"

#include "core/BaseUtils.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>

namespace {

constexpr std::array<std::string_view, 32> UnitNames = {
    "N",  "K",  "M",  "B",  "T",  "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK",
    "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ", "AVA",
};

// Amounts are divided down while above this, then multiplied back while below 1; 500 rather
// than 1000, so an amount from 501 to 999 is divided once and restored by the second loop.
constexpr double UpwardThreshold = 500.0;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Removes every leading and trailing character that occurs in `chars`.
std::string_view TrimmedOf(std::string_view text, std::string_view chars) {
  while (!text.empty() && chars.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && chars.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

// Reads the whole text as a number with "." as decimal separator, whatever the process locale.
template <typename Number>
std::optional<Number> ParseInvariant(std::string_view text) {
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  Number value{};
  in >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return value;
}

// The value as 15 significant decimal digits, rounded to 2 decimal places with ties to the even
// digit. The 15-digit step comes first on purpose: 1.995 (a double just below it) becomes
// 1.99500000000000 and then 2, as a player reading the amount expects.
double RoundToCents(double value) {
  char buffer[32];
  const auto written = fmt::format_to_n(buffer, sizeof buffer, "{:.14e}", value);  // [-]d.dddddddddddddde±XX
  const std::string_view digits(buffer, written.out - buffer);
  bool negative = digits.front() == '-';
  std::size_t first = negative ? 1 : 0;
  std::size_t exponentAt = digits.find('e');
  std::uint64_t mantissa = 0;
  for (std::size_t i = first; i < exponentAt; ++i) {
    if (digits[i] != '.') mantissa = mantissa * 10 + static_cast<std::uint64_t>(digits[i] - '0');
  }
  const char* exponentText = digits.data() + exponentAt + 1;
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, digits.data() + digits.size(), exponent);
  int scale = exponent - 14;  // value = mantissa × 10^scale
  if (scale >= -2) return ParseInvariant<double>(digits).value_or(value);
  int dropped = -2 - scale;
  if (dropped > 15) return 0.0;  // below half a cent: mantissa < 10^15 ≤ 10^dropped / 2
  std::uint64_t divisor = 1;
  for (int i = 0; i < dropped; ++i) divisor *= 10;
  std::uint64_t cents = mantissa / divisor;
  std::uint64_t rest = mantissa % divisor;
  if (rest * 2 > divisor || (rest * 2 == divisor && cents % 2 == 1)) ++cents;
  double rounded = static_cast<double>(cents) / 100.0;
  return negative ? -rounded : rounded;
}

// A positive amount at ZZ beyond the double range: seven significant digits (ties to even) and
// the decimal exponent, trailing zeros dropped, in the form the platform writes large floats
// ("1.234568E+9911"). Only the leading digits are worked out: the full decimal text of such an
// amount costs a hundred times more.
std::string BeyondDoubleText(const BigInt& amount) {
  // At least 13 digits stay above 10^dropped (fewer than 19, so they fit 64 bits), because the
  // amount has more than (bits − 1) × log10(2) digits.
  const int dropped = static_cast<int>(static_cast<double>(amount.BitLength() - 1) * 0.30102999566398) - 12;
  const BigInt scale = BigInt::Pow10(dropped);
  const BigInt leading = amount / scale;
  std::string digits = leading.ToString();
  bool sticky = leading * scale != amount || digits.find_first_not_of('0', 8) != std::string::npos;
  std::int64_t exponent = static_cast<std::int64_t>(digits.size()) - 1 + dropped - 3 * GoldNum::MaxUnit;
  std::uint32_t head = 0;
  for (std::size_t i = 0; i < 7; ++i) head = head * 10 + static_cast<std::uint32_t>(digits[i] - '0');
  int next = digits[7] - '0';
  if (next > 5 || (next == 5 && (sticky || head % 2 == 1))) ++head;
  if (head == 10000000) {
    head = 1000000;
    ++exponent;
  }
  std::string mantissa = std::to_string(head);
  mantissa.erase(mantissa.find_last_not_of('0') + 1);
  std::string_view fraction = std::string_view(mantissa).substr(1);
  return fmt::format("{}{}{}E+{}", mantissa.front(), fraction.empty() ? "" : ".", fraction, exponent);
}

// Moves `value` (in units of 1000^unit) to the unit it is shown in.
void NormaliseToUnit(double& value, int& unit) {
  while (value > UpwardThreshold && unit < GoldNum::MaxUnit) {
    value /= 1000.0;
    ++unit;
  }
  while (value > 0.0 && value < 1.0 && unit > 0) {
    value *= 1000.0;
    --unit;
  }
}

}  // namespace

GoldNum::GoldNum(std::string_view value) {
  std::string_view text = Trimmed(value);
  int unit = -1;
  for (int i = MaxUnit; i >= 0; --i) {
    if (text.ends_with(UnitNames[static_cast<std::size_t>(i)])) {
      unit = i;
      break;
    }
  }
  if (unit < 0) {
    // A plain integer, the usual case, is read exactly so that amounts beyond the double range
    // still format.
    if (std::optional<BigInt> amount = BigInt::TryParse(text)) {
      *this = GoldNum(*amount);
      return;
    }
    std::optional<double> number = ParseInvariant<double>(text);
    if (!number) platform::LogError("GoldNum: '{}' is not a number; showing 0", text.substr(0, 40));
    goldValue = number.value_or(0.0);
  } else {
    std::string_view name = UnitNames[static_cast<std::size_t>(unit)];
    std::optional<float> number = ParseInvariant<float>(TrimmedOf(text, name));
    if (number) {
      goldValue = *number;
      goldUnit = unit;
    } else {
      platform::LogError("GoldNum: '{}' is not a number with a unit; showing 0", text.substr(0, 40));
    }
  }
  Normalise();
}

GoldNum::GoldNum(const BigInt& value) {
  goldValue = value.ToDouble();
  if (std::isinf(goldValue)) {
    if (value.Sign() < 0) {
      // Negative amounts are never divided: whole, like every other negative amount.
      beyondDoubleText = value.ToString();
    } else {
      goldUnit = MaxUnit;
      beyondDoubleText = BeyondDoubleText(value);
    }
    return;
  }
  Normalise();
}

void GoldNum::Normalise() { NormaliseToUnit(goldValue, goldUnit); }

const std::string& GoldNum::GoldCountText() {
  if (!beyondDoubleText.empty()) {
    goldCountText = beyondDoubleText;
    if (goldUnit > 0) goldCountText += UnitName(goldUnit);
  } else {
    WriteFinite(goldValue, goldUnit, goldCountText);
  }
  return goldCountText;
}

void GoldNum::WriteText(const BigInt& value, std::string& out) {
  const double amount = value.ToDouble();
  if (std::isinf(amount)) {
    out = GoldNum(value).GoldCountText();
    return;
  }
  double shown = amount;
  int unit = 0;
  NormaliseToUnit(shown, unit);
  WriteFinite(shown, unit, out);
}

void GoldNum::WriteFinite(double value, int unit, std::string& out) {
  if (unit == 0) {
    // Whole: the fraction is dropped (amounts up to 999, or negative ones).
    constexpr double WholeLimit = 9.2e18;  // below 2^63: the truncation fits 64 bits
    if (std::fabs(value) < WholeLimit) {
      char digits[24];
      const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value));
      out.assign(digits, written.ptr);
    } else {
      BigInt::FromDouble(value).WriteDecimal(out);
    }
    return;
  }
  double rounded = RoundToCents(value);
  float shown = static_cast<float>(rounded);
  // A float holds up to about 3.4 × 10^38 of ZZ; larger values keep their double.
  BaseUtils::WriteGeneralNumberText(std::isinf(shown) ? rounded : static_cast<double>(shown), out);
  out += UnitName(unit);
}

std::string_view GoldNum::UnitName(int unit) {
  if (unit < 0 || unit >= static_cast<int>(UnitNames.size())) return {};
  return UnitNames[static_cast<std::size_t>(unit)];
}
