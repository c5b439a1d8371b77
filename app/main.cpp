// pasture: the game in a window or headless.

#include "app/Options.h"
#include "app/Session.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "pasture: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  return Run(parsed.options);
}
