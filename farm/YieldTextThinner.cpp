#include "farm/YieldTextThinner.h"

bool YieldTextThinner::Take(int species, const BigInt& amount, double now, BigInt& shown) {
  if (species < 0) return false;
  if (species >= int(rows_.size())) rows_.resize(species + 1);
  Row& row = rows_[species];
  row.pending += amount;
  if (now < row.nextTextAt) return false;
  shown = row.pending;
  row.pending = BigInt(0);
  row.nextTextAt = now + TextGapSeconds;
  return true;
}
