#include "core/NumberNotation.h"

#include "core/GoldNum.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace NumberNotations {
namespace {

NumberNotation current = NumberNotation::Units;

// An amount of 1000 or more as three significant digits (100 to 999) and the decimal exponent
// of the first one: 1499 gives 150 and 3.
struct Significant {
  int head = 100;
  int exponent = 3;
};

Significant ThreeDigits(const BigInt& value) {
  Significant s;
  const double amount = value.ToDouble();
  if (std::isfinite(amount)) {
    // fmt rounds the double correctly: "d.dde+XX".
    char buffer[32];
    const auto written = fmt::format_to_n(buffer, sizeof buffer - 1, "{:.2e}", amount);
    *written.out = '\0';
    s.head = (buffer[0] - '0') * 100 + (buffer[2] - '0') * 10 + (buffer[3] - '0');
    s.exponent = std::atoi(buffer + 5);
    return s;
  }
  // Beyond the double range (the factory's price near level 3 000): from the decimal digits,
  // rounded half up on the fourth.
  const std::string digits = value.ToString();
  s.head = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
  s.exponent = static_cast<int>(digits.size()) - 1;
  if (digits[3] >= '5') ++s.head;
  if (s.head == 1000) {
    s.head = 100;
    ++s.exponent;
  }
  return s;
}

void AppendDigits(int head, int wholeDigits, std::string& out) {
  const char digits[3] = {char('0' + head / 100), char('0' + head / 10 % 10), char('0' + head % 10)};
  for (int i = 0; i < 3; ++i) {
    if (i == wholeDigits) out += '.';
    out += digits[i];
  }
}

}  // namespace

NumberNotation Current() {
  return current;
}

void SetCurrent(NumberNotation notation) {
  if (notation == current) return;
  current = notation;
  Changed().Raise();
}

Signal<>& Changed() {
  static Signal<> changed;
  return changed;
}

NumberNotation FromIndex(int index) {
  return index > 0 && index < Count ? static_cast<NumberNotation>(index) : NumberNotation::Units;
}

std::string_view NameTerm(NumberNotation notation) {
  switch (notation) {
    case NumberNotation::Scientific:
      return "Setting_Notation_Scientific";
    case NumberNotation::Engineering:
      return "Setting_Notation_Engineering";
    case NumberNotation::Units:
      break;
  }
  return "Setting_Notation_Units";
}

void WriteText(const BigInt& value, NumberNotation notation, std::string& out) {
  // Below 1000 every notation writes the whole amount, as the letters do.
  if (notation == NumberNotation::Units || value < BigInt(1000)) {
    GoldNum::WriteText(value, out);
    return;
  }
  const Significant s = ThreeDigits(value);
  out.clear();
  if (notation == NumberNotation::Scientific) {
    AppendDigits(s.head, 1, out);
    out += 'e';
    out += std::to_string(s.exponent);
    return;
  }
  const int shift = s.exponent % 3;
  AppendDigits(s.head, 1 + shift, out);
  out += 'e';
  out += std::to_string(s.exponent - shift);
}

}  // namespace NumberNotations
