/*
 * Feeds argument lists to ParseOptions and checks the result it returns. The refused lines run as
 * one parameterized test, each looking for its own piece of the error text. One accepted line then
 * checks that every value given lands in its field and that the error stays empty.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadCommandLine {
  const char* name;
  std::vector<std::string> args;
  const char* messagePart;
};
void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }

class BadCommandLineTest : public testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, IsRefusedWithAMessage) {
  ParseResult result = ParseOptions(GetParam().args);
  // An accepted line leaves the error empty, so the search finds nothing and the test fails.
  EXPECT_NE(result.error.find(GetParam().messagePart), std::string::npos) << result.error;
}

// The seed 4294967296 is 2^32, one past the largest 32-bit unsigned value. "10x" and "0,5" begin
// like numbers but must be refused whole, and --headless must not be swallowed as the value of
// --ad-fill.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLineTest,
    testing::Values(BadCommandLine{"UnknownOption", {"--bogus"}, "unknown option '--bogus'"},
                    BadCommandLine{"SecondsMissing", {"--seconds"}, "--seconds needs"},
                    BadCommandLine{"SecondsNegative", {"--seconds", "-1"}, "--seconds needs"},
                    BadCommandLine{"SecondsNotANumber", {"--seconds", "10x"}, "--seconds needs"},
                    BadCommandLine{"SeedTooLarge", {"--seed", "4294967296"}, "--seed needs"},
                    BadCommandLine{"SceneAsPath", {"--scene", "../../etc/passwd"}, "scene name"},
                    BadCommandLine{"HeadlessScreenshot", {"--headless", "--screenshot", "a.png"}, "needs a window"},
                    BadCommandLine{"AdFillWithoutValue", {"--ad-fill"}, "--ad-fill needs"},
                    BadCommandLine{"AdFillAboveOne", {"--ad-fill", "2"}, "--ad-fill needs a number from 0 to 1"},
                    BadCommandLine{"AdFillWithComma", {"--ad-fill", "0,5"}, "--ad-fill needs"},
                    BadCommandLine{"AdFillTakesNoOption", {"--ad-fill", "--headless"}, "--ad-fill needs"},
                    BadCommandLine{"AdLatencyNegative", {"--ad-latency", "-1"}, "--ad-latency needs a number from 0 to 3600"},
                    BadCommandLine{"AdLengthNotFinite", {"--ad-length", "inf"}, "--ad-length needs"},
                    BadCommandLine{"AdLengthOverAnHour", {"--ad-length", "3601"}, "--ad-length needs"}),
    [](const testing::TestParamInfo<BadCommandLine>& info) { return info.param.name; });

TEST(OptionsTest, ReadsEveryOption) {
  ParseResult result = ParseOptions({"--headless", "--seconds", "2.5", "--data-dir", "/tmp/d", "--dev-keys", "--seed",
                                     "7", "--scene", "Game", "--script", "s.txt", "--ad-offline", "--ad-fill", "0.5"});
  ASSERT_EQ(result.error, "");
  const Options& o = result.options;
  EXPECT_TRUE(o.headless);
  // A missing value reads as 0 and fails the comparison, where reading an empty optional directly
  // would be undefined.
  EXPECT_DOUBLE_EQ(o.seconds.value_or(0), 2.5);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_TRUE(o.devKeys);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.startScene, "Game");
  EXPECT_EQ(o.scriptPath, "s.txt");
  // The ad options are collected as raw text, values included, in the order given.
  EXPECT_EQ(o.adArgs, (std::vector<std::string>{"--ad-offline", "--ad-fill", "0.5"}));
}

}  // namespace
