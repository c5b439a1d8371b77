#pragma once
// One amount written in a few characters with a letter suffix ("1.5M", "12.34K", "100000ZZ").
// Each step of 1000 is one unit; the amount is shown at the largest unit (up to ZZ) at which it
// is still at least 1, so up to 999 prints whole and everything larger prints 1 to 1000 of its
// unit with at most two decimals. Texts are locale-independent: the decimal separator is ".".
//
// Amounts beyond the range of a double (about 1.8 × 10^308, reached by the factory price near
// level 3 000) keep counting in ZZ, written like the platform writes large floats: seven
// significant digits and a decimal exponent ("1E+9911ZZ").

#include "core/BigInt.h"

#include <string>
#include <string_view>

// Suffix indices; the name of each value is the suffix written. N is never written and AVA is
// never reached (the unit stops at ZZ).
enum class GoldUnit {
  N,
  K,
  M,
  B,
  T,
  AA,
  BB,
  CC,
  DD,
  EE,
  FF,
  GG,
  HH,
  II,
  JJ,
  KK,
  LL,
  MM,
  NN,
  OO,
  PP,
  QQ,
  RR,
  SS,
  TT,
  UU,
  VV,
  WW,
  XX,
  YY,
  ZZ,
  AVA
};

class GoldNum {
 public:
  // The largest unit an amount is shown in.
  static constexpr int MaxUnit = static_cast<int>(GoldUnit::ZZ);

  // Reads a decimal text, or a number followed by a suffix of the table ("1.5K"), and
  // normalises it to the unit it is shown in. Text that is neither is logged and reads as 0.
  explicit GoldNum(std::string_view value);
  // The same as the constructor on the amount's decimal text, without writing that text.
  explicit GoldNum(const BigInt& value);

  // The formatted text, also kept in goldCountText.
  const std::string& GoldCountText();
  // The formatted text of `value` written over `out`, reusing its capacity: an amount within the
  // double range allocates nothing once `out` has held a text as long.
  static void WriteText(const BigInt& value, std::string& out);

  // Suffix of a unit index; empty outside 0 to 31.
  static std::string_view UnitName(int unit);

  std::string goldCountText;
  int goldUnit = 0;        // 0 to MaxUnit after normalisation
  double goldValue = 0.0;  // the amount / 1000^goldUnit

 private:
  void Normalise();
  // The text of an amount within the double range, from its value at its unit.
  static void WriteFinite(double value, int unit, std::string& out);

  // The text of an amount beyond the double range (goldValue is then infinite); empty otherwise.
  std::string beyondDoubleText;
};
