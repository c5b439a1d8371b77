#pragma once
// Settings of the local ad network and the ad unit identifiers. Sources, each overriding the one
// before: built-in defaults, the file <data dir>/ads.json, the command line.
//
// ads.json (every member optional):
//   { "fillRate": 0.8, "latencySeconds": 1.5, "reachable": true, "adSeconds": 15, "seed": 7,
//     "units": { "production": { "banner": "...", "interstitial": "...", "rewarded": "..." },
//                "test":       { "banner": "...", "interstitial": "...", "rewarded": "..." } } }

#include "platform/ads/AdSdk.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LocalAdNetworkSettings {
  static constexpr double MaxSeconds = 3600.0;  // bound of both durations below

  double fillRate = 1.0;        // share of loads that get an ad, 0 to 1
  double latencySeconds = 1.0;  // real seconds from a load request to its outcome
  bool reachable = true;        // false: every load fails as offline
  double adSeconds = 5.0;       // countdown of a full-screen ad, real seconds
  std::uint32_t seed = 1;       // seeds the fill draws, so a run's fills repeat
};

// The compiled-in units (AdUnitDefaults.h).
AdUnitIds DefaultAdUnitIds();

struct AdSettings {
  LocalAdNetworkSettings network;
  AdUnitIds units = DefaultAdUnitIds();
};

inline constexpr const char* AdSettingsFileName = "ads.json";

// Reads `file` over the defaults. A missing file gives the defaults silently; an unreadable file
// or one that is not a JSON object is logged and gives the defaults; a member of the wrong type
// or out of range is logged and keeps its default while the other members are read.
AdSettings ReadAdSettingsFile(const std::filesystem::path& file);

// Takes the ad options out of `args` into `settings` and returns the other arguments in order:
// --ad-fill RATE (0 to 1), --ad-latency SECONDS, --ad-offline, --ad-length SECONDS. A bad or
// missing value is logged and leaves its setting as it was.
std::vector<std::string> ParseAdOptions(const std::vector<std::string>& args, LocalAdNetworkSettings& settings);

// What an ad option that takes a value needs ("a number from 0 to 1"); empty for any other word,
// so a command line can check its values before the network is made.
std::string AdOptionValueRule(std::string_view option);
// Whether `text` is a value `option` takes.
bool IsAdOptionValue(std::string_view option, const std::string& text);

}  // namespace platform
