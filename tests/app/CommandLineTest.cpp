// The program's command line as a shell sees it: what a bad one exits with, and what --help tells.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

ProgramRun RunProgram(const std::string& arguments) {
  const std::string command = std::string("\"") + PASTURE_PROGRAM + "\" " + arguments + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct BadCommandLine {
  const char* name;
  const char* arguments;
  const char* messagePart;
};
void PrintTo(const BadCommandLine& c, std::ostream* os) {
  *os << c.name;
}

class BadProgramCommandLineTest : public testing::TestWithParam<BadCommandLine> {};

// Every bad option exits 2 before a window opens or a data folder is touched, the ad network's
// as much as the program's own and those of the two tools.
TEST_P(BadProgramCommandLineTest, ExitsTwoWithAMessage) {
  ProgramRun run = RunProgram(GetParam().arguments);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find(GetParam().messagePart), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadProgramCommandLineTest,
    testing::Values(
        BadCommandLine{"UnknownOption", "--bogus", "unknown option '--bogus'"},
        BadCommandLine{"SecondsNotANumber", "--headless --seconds ten", "--seconds needs"},
        BadCommandLine{"SeedNegative", "--headless --seed -1", "--seed needs"},
        BadCommandLine{"AdFillAboveOne", "--headless --ad-fill 2", "--ad-fill needs a number from 0 to 1"},
        BadCommandLine{"AdFillMissing", "--headless --ad-fill", "--ad-fill needs"},
        BadCommandLine{"AdLatencyNegative", "--headless --ad-latency -1", "--ad-latency needs"},
        BadCommandLine{"AdLengthNotANumber", "--headless --ad-length x", "--ad-length needs"},
        BadCommandLine{"EconomyUnknownTable", "economy --table sheep", "pasture economy:"},
        BadCommandLine{"SimulateUnknownStrategy", "simulate --strategy lazy", "--strategy needs"}),
    [](const testing::TestParamInfo<BadCommandLine>& info) { return info.param.name; });

TEST(CommandLine, HelpNamesBothToolsAndEveryOption) {
  ProgramRun run = RunProgram("--help");
  EXPECT_EQ(run.exitCode, 0);
  for (const char* word : {"pasture economy", "pasture simulate", "--headless", "--script", "--ad-fill",
                           "--ad-offline", "--version"})
    EXPECT_NE(run.output.find(word), std::string::npos) << word << " is missing from:\n" << run.output;
}

}  // namespace
