#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
  bool headless = false;
  std::optional<double> seconds;  // run this much game time, then stop
  std::string screenshotPath;     // write the last frame here
  std::string dataDir;            // empty: the platform's default data folder
  std::string assetsDir;          // empty: the build's assets folder
  std::string scriptPath;
  std::string startScene;  // empty: the start scene named by the assets
  bool devKeys = false;
  std::uint32_t seed = 1;
  bool help = false;
  bool version = false;
  std::vector<std::string> adArgs;  // handed to the local ad network's settings
  // Set by the balance simulator, not the command line: the wall clock starts here (Unix
  // seconds) and runs with the frames stepped instead of real time.
  std::optional<double> steppedWallClockStart;
  // Set by the balance simulator: wall-clock seconds between commits of the preferences (its
  // clock is stepped with the frames), instead of the quarter second that bounds what a kill loses.
  std::optional<float> commitIntervalSeconds;
  // Set by tests: headless frames write every animator pose, as drawn frames do.
  bool posesEveryFrame = false;
  // Set by tests: every working cow is stepped every frame instead of sleeping between events.
  bool cowsEveryFrame = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseOptions(const std::vector<std::string>& args);

const char* UsageText();
