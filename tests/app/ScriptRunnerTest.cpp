// The automation language run in-process on the engine's show scene, headless.

#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Runs scripts on the Demo scene unless a test changes the options first. The process id in the
// data folder's name keeps test processes running in parallel apart.
class ScriptRunnerTest : public testing::Test {
 protected:
  void SetUp() override {
    options.headless = true;
    options.startScene = "Demo";
    options.dataDir = (std::filesystem::temp_directory_path() / ("pasture-script-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(options.dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(options.dataDir); }

  // Clears both streams, so a check sees only the latest run's output. The data folder is not
  // cleared, so a second run in the same test finds the first one's store.
  int Run(const std::string& script) {
    out.str("");
    err.str("");
    return RunScript(script, "test.txt", options, out, err);
  }

  Options options;
  std::ostringstream out, err;
};

TEST_F(ScriptRunnerTest, APassingScriptExitsZero) {
  EXPECT_EQ(Run("# a comment\n\nexpect text Canvas/Counter Taps: 0\ntap Canvas/TapButton\n"
                "expect text Canvas/Counter Taps: 1\nexpect active Canvas/TapButton true\n"),
            0)
      << err.str();
}

TEST_F(ScriptRunnerTest, AFailedExpectationNamesTheLinePathWantedAndActual) {
  EXPECT_EQ(Run("wait 0.1\nexpect text Canvas/Counter Taps: 9\ntap Canvas/TapButton\n"), 1);
  // The whole error text is compared, so the tap after the failed line must add nothing to it.
  EXPECT_EQ(err.str(), "test.txt:2: expect text Canvas/Counter: wanted \"Taps: 9\", got \"Taps: 0\"\n");
}

TEST_F(ScriptRunnerTest, MistakesStopTheRunWithTheirLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Covers both unreadable lines and readable ones that cannot be carried out, such as a tap on a
  // missing node or close-ad with no ad showing. "wall 5" is refused for its missing sign; the
  // restart test below uses "wall +86400".
  for (const Case& c : {Case{"tap Canvas/Nowhere\n", "test.txt:1: no node at Canvas/Nowhere"},
                        Case{"wait soon\n", "test.txt:1: wait needs seconds"},
                        Case{"wall 5\n", "test.txt:1: cannot read the command 'wall 5'"},
                        Case{"expect active Canvas/TapButton maybe\n", "test.txt:1: cannot read the command"},
                        Case{"jump Canvas\n", "test.txt:1: cannot read the command 'jump Canvas'"},
                        Case{"close-ad\n", "test.txt:1: close-ad: no full-screen ad is showing"}}) {
    EXPECT_EQ(Run(c.script), 1) << c.script;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

TEST_F(ScriptRunnerTest, RestartKeepsTheStoreAndTheWallClockShift) {
  EXPECT_EQ(Run("pref someKey\nwall +86400\nrestart\nexpect text Canvas/Counter Taps: 0\n"), 0) << err.str();
  // Only pref prints here. The key is reported as not set, and neither the clock shift nor the
  // restart writes to the output.
  EXPECT_EQ(out.str(), "someKey is not set\n");
}

TEST_F(ScriptRunnerTest, DumpPrintsNamesFlagsAndTexts) {
  EXPECT_EQ(Run("dump Canvas/TapButton\n"), 0);
  // A child is indented by two spaces under its parent, and its text follows its name in quotes.
  EXPECT_EQ(out.str(), "TapButton\n  Label \"Tap me\"\n");
}

TEST_F(ScriptRunnerTest, HeadlessScreenshotsFail) {
  EXPECT_EQ(Run("screenshot /tmp/never.png\n"), 1);
  EXPECT_NE(err.str().find("headless has no frames"), std::string::npos) << err.str();
}

// The program's own start: the loading scene first, and the script begins on the game scene.
TEST_F(ScriptRunnerTest, AScriptWithoutASceneStartsOnceTheGameSceneIsUp) {
  // With no start scene given, the script's first line must wait for the game scene. Row1 belongs
  // to that scene, so the check would fail if the half second were counted from the loading scene.
  options.startScene.clear();
  EXPECT_EQ(Run("wait 0.5\nexpect active Canvas/Field/FarmField/Scroll/Content/Row1 true\n"), 0) << err.str();
}

// The local ad network's latency counts the frames a script steps, the same in every run.
TEST_F(ScriptRunnerTest, AdLatencyFollowsTheScriptsFrames) {
  options.startScene = "Game";
  options.adArgs = {"--ad-latency", "1", "--ad-fill", "1"};
  const std::string loading = "Canvas/Field/FarmField/Scroll/Content/Row1/Unlock/UnlockMessage/Unlock/Loading";
  for (int run = 0; run < 3; ++run) {
    // Each run starts from an empty store, so nothing saved by the one before can change when the
    // ad arrives.
    std::filesystem::remove_all(options.dataDir);
    // With a latency of 1 second the indicator must still show at 0.9 and be gone at 1.1.
    EXPECT_EQ(Run("wait 0.9\nexpect active " + loading + " true\nwait 0.2\nexpect active " + loading + " false\n"), 0)
        << "run " << run << ": " << err.str();
  }
}

}  // namespace
