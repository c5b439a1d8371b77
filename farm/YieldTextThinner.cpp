/*
 * Sums the yields of a species row and releases the total once the gap is over, so 3 held back
 * plus 4 shows 7.
 */
#include "farm/YieldTextThinner.h"

#include <utility>

const BigInt* YieldTextThinner::Take(int species, const BigInt& amount, double now) {
  if (species < 0) return nullptr;
  if (species >= int(rows_.size())) rows_.resize(species + 1);
  Row& row = rows_[species];
  row.pending += amount;
  if (now < row.nextTextAt) return nullptr;
  std::swap(row.shown, row.pending);
  row.pending = 0;
  row.nextTextAt = now + TextGapSeconds;
  return &row.shown;
}
