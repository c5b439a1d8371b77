// pasture: the game in a window or headless; `pasture economy` prints the economy tables and
// `pasture simulate` plays the game with a scripted player instead.

#include "app/Options.h"
#include "app/Session.h"
#include "app/Simulation.h"
#include "core/EconomyReport.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "economy") {
    return RunEconomyReport(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  }
  if (!args.empty() && args.front() == "simulate") {
    return RunSimulation(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr,
                         ::isatty(STDERR_FILENO) == 1);
  }
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "pasture: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("pasture %s\n", PASTURE_VERSION);
    return 0;
  }
  return Run(parsed.options);
}
