#pragma once
// How amounts are written on screen: the game's unit letters ("1.5M", "12.34K", "1400000ZZ"),
// scientific ("1.50e6", "1.23e95") or engineering ("1.50e6", "123e93", exponents in steps of 3).
// Display only: stored amounts and stored texts never depend on it. Amounts below 1000 and
// negative ones are written whole in every notation, as the letters write them.
//
// The current notation is one value for the process, set by the settings from the stored
// preference; every BaseUtils amount text reads it. Main thread only.

#include "core/BigInt.h"
#include "core/Signal.h"

#include <string>
#include <string_view>

enum class NumberNotation { Units, Scientific, Engineering };

namespace NumberNotations {

inline constexpr int Count = 3;

NumberNotation Current();
// Writes every amount in `notation` from now on, then tells the listeners of Changed() so what
// is shown redraws; setting the current notation again tells no one.
void SetCurrent(NumberNotation notation);
// Raised after the current notation changed. Subscribe with an owner.
Signal<>& Changed();

// The notation stored at `index`; an index outside 0 to Count - 1 gives Units.
NumberNotation FromIndex(int index);
// The localization term of the notation's name in the settings.
std::string_view NameTerm(NumberNotation notation);

// The text of `value` in `notation`, written over `out` (reusing its capacity).
void WriteText(const BigInt& value, NumberNotation notation, std::string& out);

}  // namespace NumberNotations
