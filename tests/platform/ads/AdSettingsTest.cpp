/*
 * Checks that ad settings come out usable whatever the settings file or the command line holds.
 * File tests write text into a temporary folder, read it back through ReadAdSettingsFile and
 * inspect both the settings and the captured log; option tests pass arguments to ParseAdOptions,
 * which changes the settings in place and returns what it did not take. The rule throughout is
 * that a bad value is logged and leaves its default standing, without spoiling the good values
 * beside it.
 */
#include "platform/ads/AdSettings.h"

#include "platform/files/AtomicFile.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using testing::CapturedLog;
using testing::TempFolder;

// A failed write is recorded as a test failure, but the read still goes ahead.
AdSettings ReadText(const TempFolder& folder, const std::string& text) {
  std::filesystem::path file = folder / AdSettingsFileName;
  EXPECT_TRUE(WriteFileAtomically(file, text));
  return ReadAdSettingsFile(file);
}

TEST(AdSettings, MissingFileGivesTheBuiltInDefaultsSilently) {
  TempFolder folder;
  CapturedLog log;
  AdSettings settings = ReadAdSettingsFile(folder / AdSettingsFileName);
  EXPECT_EQ(settings.network.fillRate, LocalAdNetworkSettings{}.fillRate);
  EXPECT_TRUE(settings.network.reachable);
  AdUnitIds defaults = DefaultAdUnitIds();
  EXPECT_EQ(settings.units.production.rewarded, defaults.production.rewarded);
  EXPECT_EQ(settings.units.test.banner, defaults.test.banner);
  // Having no settings file is a normal case, so neither an error nor a warning may be logged.
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
}

TEST(AdSettings, BuiltInUnitsAreSixDistinctNonEmptyIds) {
  AdUnitIds ids = DefaultAdUnitIds();
  std::vector<std::string> all;
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
    // The flag picks the set of units: true is production, false is test.
    all.push_back(ids.For(format, true));
    all.push_back(ids.For(format, false));
  }
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_FALSE(all[i].empty());
    // Starting at i + 1 compares each pair once, 15 pairs for six ids, and never an id with
    // itself.
    for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]);
  }
}

TEST(AdSettings, FileOverridesEveryMember) {
  TempFolder folder;
  AdSettings settings = ReadText(folder, R"({
    "fillRate": 0.25, "latencySeconds": 3, "reachable": false, "adSeconds": 12, "seed": 9,
    "units": {"production": {"banner": "pb", "interstitial": "pi", "rewarded": "pr"},
              "test": {"rewarded": "tr"}}
  })");
  EXPECT_EQ(settings.network.fillRate, 0.25);
  EXPECT_EQ(settings.network.latencySeconds, 3.0);
  EXPECT_FALSE(settings.network.reachable);
  EXPECT_EQ(settings.network.adSeconds, 12.0);
  EXPECT_EQ(settings.network.seed, 9u);
  EXPECT_EQ(settings.units.For(AdFormat::Banner, true), "pb");
  EXPECT_EQ(settings.units.For(AdFormat::Interstitial, true), "pi");
  EXPECT_EQ(settings.units.For(AdFormat::Rewarded, true), "pr");
  EXPECT_EQ(settings.units.For(AdFormat::Rewarded, false), "tr");
  // The file names only the rewarded unit under "test", so the banner there must still be the
  // built-in one.
  EXPECT_EQ(settings.units.For(AdFormat::Banner, false), DefaultAdUnitIds().test.banner) << "unnamed units keep theirs";
}

TEST(AdSettings, BadMembersAreLoggedAndKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // Each case pairs one bad member with a good adSeconds of 4. The bad ones are out of range (1.5,
  // -1) or of the wrong type: 0 is not accepted as a boolean, nor an array as the units object.
  // The second string must appear in the logged error, and for a nested member it is the full
  // path.
  const Case cases[] = {
      {R"({"fillRate": 1.5, "adSeconds": 4})", "fillRate"},
      {R"({"latencySeconds": "fast", "adSeconds": 4})", "latencySeconds"},
      {R"({"reachable": 0, "adSeconds": 4})", "reachable"},
      {R"({"seed": -1, "adSeconds": 4})", "seed"},
      {R"({"units": {"test": {"banner": 5}}, "adSeconds": 4})", "units.test.banner"},
      {R"({"units": [], "adSeconds": 4})", "units"},
  };
  const LocalAdNetworkSettings defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempFolder folder;
    CapturedLog log;
    AdSettings settings = ReadText(folder, c.text);
    EXPECT_TRUE(log.Has(LogLevel::Error, {c.logged}));
    EXPECT_EQ(settings.network.fillRate, defaults.fillRate);
    EXPECT_EQ(settings.network.latencySeconds, defaults.latencySeconds);
    EXPECT_EQ(settings.network.reachable, defaults.reachable);
    EXPECT_EQ(settings.network.seed, defaults.seed);
    EXPECT_EQ(settings.units.test.banner, DefaultAdUnitIds().test.banner);
    EXPECT_EQ(settings.network.adSeconds, 4.0) << "the good member is still read";
  }
}

TEST(AdSettings, GarbledFileIsLoggedAndGivesDefaults) {
  // Broken JSON, valid JSON whose root is not an object, and an empty file. The last differs from
  // a missing file, which gives the defaults without any log.
  for (const char* text : {"{not json", "[1, 2]", ""}) {
    SCOPED_TRACE(text);
    TempFolder folder;
    CapturedLog log;
    AdSettings settings = ReadText(folder, text);
    EXPECT_TRUE(log.Has(LogLevel::Error, {AdSettingsFileName}));
    EXPECT_EQ(settings.network.fillRate, LocalAdNetworkSettings{}.fillRate);
  }
}

TEST(AdSettings, UnknownMembersAreWarnedAbout) {
  TempFolder folder;
  CapturedLog log;
  ReadText(folder, R"({"filRate": 0.5})");
  // The misspelt name sets nothing, so the warning is the only sign that the value was not used.
  EXPECT_TRUE(log.Has(LogLevel::Warning, {"filRate"}));
}

TEST(AdOptions, TakesTheAdOptionsAndReturnsTheRest) {
  LocalAdNetworkSettings settings;
  std::vector<std::string> rest = ParseAdOptions(
      {"--headless", "--ad-fill", "0.3", "--ad-latency", "2.5", "--seconds", "4", "--ad-offline", "--ad-length", "7"},
      settings);
  // Each ad option is removed along with its value, while "--seconds" and its 4 are left in their
  // original order for whoever parses next.
  EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--seconds", "4"}));
  EXPECT_EQ(settings.fillRate, 0.3);
  EXPECT_EQ(settings.latencySeconds, 2.5);
  EXPECT_FALSE(settings.reachable);
  EXPECT_EQ(settings.adSeconds, 7.0);
}

TEST(AdOptions, BadValuesAreLoggedAndKeepTheSetting) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> rest;
  };
  // A bad value is still consumed with its option, so the rest is empty. "0,5" must be refused
  // whole and not read as 0. In the last case the next argument is itself an option, so it is not
  // taken as the value and comes back in the rest.
  const Case cases[] = {
      {{"--ad-fill", "2"}, {}},
      {{"--ad-fill", "0,5"}, {}},
      {{"--ad-latency", "-1"}, {}},
      {{"--ad-length", "nan"}, {}},
      {{"--ad-length"}, {}},
      {{"--ad-fill", "--headless"}, {"--headless"}},
  };
  for (const Case& c : cases) {
    // One case has an option with no value after it, so the second argument is added only if there
    // is one.
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    CapturedLog log;
    LocalAdNetworkSettings settings;
    EXPECT_EQ(ParseAdOptions(c.args, settings), c.rest);
    EXPECT_TRUE(log.Has(LogLevel::Error, {c.args.front()}));
    EXPECT_EQ(settings.fillRate, LocalAdNetworkSettings{}.fillRate);
    EXPECT_EQ(settings.latencySeconds, LocalAdNetworkSettings{}.latencySeconds);
    EXPECT_EQ(settings.adSeconds, LocalAdNetworkSettings{}.adSeconds);
  }
}

}  // namespace
}  // namespace platform
