#pragma once
// The designer's balance sheet (`pasture economy`): CSV tables of the economy formulas for chosen
// ranges of stages, levels and stars, every amount both as its exact decimal integer and as the
// game shows it.

#include <iosfwd>
#include <string>
#include <vector>

// Runs the report with the arguments after "economy". Writes the tables (or the help text) to
// `out` and returns 0; a bad option is explained on `err` and returns 2, a failed write 1.
int RunEconomyReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
