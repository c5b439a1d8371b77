/*
 * Reads the program's command line into an Options value. ParseOptions walks the arguments once
 * from left to right, and each option that needs a value consumes the argument after it. The first
 * problem ends the walk with a message in `error`, which callers must check before using the
 * options. Settings for the local ad network are checked here but kept as text for the network to
 * read.
 */
#include "app/Options.h"

#include "app/GameContent.h"
#include "platform/ads/AdSettings.h"

#include <charconv>

namespace {

// std::stod throws when there is no number or it is out of range, and `used` shows whether it read
// the whole text, so "5s" is refused. NaN fails the comparison with 0.
bool ParseNumber(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && out >= 0;
  } catch (...) {
    return false;
  }
}

// from_chars takes no sign or leading space for an unsigned type and reports overflow, so "-1" and
// "4294967296" are both refused instead of wrapping round.
bool ParseSeed(const std::string& text, std::uint32_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// A raw string, printed exactly as laid out here. An option added to ParseOptions needs its line
// here as well.
const char* UsageText() {
  return R"(Usage: pasture [options]
  or:  pasture economy [options]
  or:  pasture simulate [options]
Plays the game in a window, or headless. "pasture economy" prints the economy tables as CSV;
"pasture simulate" plays the game headless with a scripted player and prints its progression
as CSV. Each of the two takes --help for its own options.

Options:
  --headless             run without a window or sound, at a fixed 1/60 s per frame, as fast as possible
  --seconds N            stop after N seconds of game time (headless: prints a one-line summary)
  --screenshot FILE      write the last frame as PNG (needs a window; use xvfb-run without a display)
  --script FILE          run an automation script (see README)
  --data-dir DIR         where preferences and the save file live
                         (default $XDG_DATA_HOME/pasture, else ~/.local/share/pasture)
  --assets DIR           the content folder (default: the installed one, else the one this build was made from)
  --scene NAME           start on assets/scenes/NAME.json instead of the usual start scene
  --dev-keys             enable the developer keys 0-4 (key 0 wipes all progress)
  --seed N               seed of the random generator, for reproducible runs
  --ad-fill RATE         local ad network: share of ad requests that are filled, 0..1
  --ad-latency SECONDS   local ad network: time an ad takes to load, 0..3600
  --ad-length SECONDS    local ad network: length of a shown ad, 0..3600
  --ad-offline           local ad network: behave as if there were no network
  --help                 show this text
  --version              print the program's version

Exit status:
  0 done; 1 a script expectation failed or a screenshot could not be written; 2 a bad command
  line, a missing content folder or a start scene that cannot be loaded; 130 or 143 a script run
  stopped by SIGINT or SIGTERM.
)";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  // Returns a copy of the result with the message set; options read before the failure are still
  // in it.
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moving `i` forward keeps the loop from reading the value as an option of its own. The next
    // argument is taken whatever it looks like, so "--seconds -1" reaches the number check and
    // gets its message.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--dev-keys") {
      o.devKeys = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--seconds") {
      double seconds = 0;
      if (!value(v) || !ParseNumber(v, seconds)) return fail("--seconds needs a number of seconds, 0 or more");
      // Set only after the number has passed: an empty optional means no time limit was given,
      // which differs from 0.
      o.seconds = seconds;
    } else if (arg == "--seed") {
      if (!value(v) || !ParseSeed(v, o.seed)) return fail("--seed needs a whole number from 0 to 4294967295");
    } else if (arg == "--screenshot") {
      if (!value(o.screenshotPath)) return fail("--screenshot needs a file name");
    } else if (arg == "--script") {
      if (!value(o.scriptPath)) return fail("--script needs a file name");
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return fail("--data-dir needs a folder");
    } else if (arg == "--assets") {
      if (!value(o.assetsDir)) return fail("--assets needs a folder");
    } else if (arg == "--scene") {
      if (!value(o.startScene)) return fail("--scene needs a scene name");
      if (!IsSceneName(o.startScene)) return fail("--scene takes a scene name such as Game, not a path");
    } else if (arg == "--ad-offline") {
      o.adArgs.push_back(arg);
    } else if (std::string rule = platform::AdOptionValueRule(arg); !rule.empty()) {
      if (!value(v) || !platform::IsAdOptionValue(arg, v)) return fail(arg + " needs " + rule);
      // Option and value go in as neighbours, in that order, so the list reads like a command line
      // of its own.
      o.adArgs.push_back(arg);
      o.adArgs.push_back(v);
    } else {
      return fail("unknown option '" + arg + "' (see pasture --help)");
    }
  }
  // Checked after the loop, so the two options clash whichever comes first.
  if (o.headless && !o.screenshotPath.empty())
    return fail("--screenshot needs a window: drop --headless (under xvfb-run when there is no display)");
  return result;
}
