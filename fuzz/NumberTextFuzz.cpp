// Texts read as numbers and times: big-number parsing and its unit notation, stored gold text,
// calendar text, and the tag stripping of formatted texts.

#include "core/BaseUtils.h"
#include "core/BigInt.h"
#include "core/GoldNum.h"
#include "fuzz/FuzzTarget.h"

PASTURE_FUZZ_TARGET(NumberText) {
  if (std::optional<BigInt> value = BigInt::TryParse(input)) {
    BaseUtils::GetLargeNumbersWithUnits(*value);
    value->ToDouble();
  }
  GoldNum gold(input);
  (void)gold;
  BaseUtils::GetDateTime(input);
  BaseUtils::StripHtml(input);
}
