#pragma once
// Keeps the floating yield numbers of a species row readable when many cows yield at once:
// a row shows at most one new number per TextGapSeconds, and the yields that came in between
// are added to the next number shown, so the numbers still add up to the milk produced.

#include "core/BigInt.h"

#include <vector>

class YieldTextThinner {
 public:
  // Game seconds between two numbers of one row: the time a number takes to rise and go.
  static constexpr double TextGapSeconds = 0.5;

  // Records `amount` yielded by species `species` at game time `now`. When a number is due,
  // the total since the row's last number (valid until the row's next Take); else null.
  const BigInt* Take(int species, const BigInt& amount, double now);

 private:
  // Both amounts keep their storage from number to number, so a warm row allocates nothing.
  struct Row {
    BigInt pending;
    BigInt shown;
    double nextTextAt = 0;
  };
  std::vector<Row> rows_;
};
