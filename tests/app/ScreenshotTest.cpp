// The program in a real window under Xvfb: the frame it writes is a drawn picture, not a blank
// one. A blank 540x960 frame compresses to a few kilobytes; a drawn scene is far larger.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uintmax_t BlankFrameBytes = 20000;

class ScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    folder_ = std::filesystem::temp_directory_path() / ("pasture-shot-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

// One test for all scenes: parallel `xvfb-run -a` calls may race for the same display number.
TEST_F(ScreenshotTest, EveryStartSceneIsDrawn) {
  for (const char* scene : {"Demo", "Loading", "Game"}) {
    const std::filesystem::path shot = folder_ / (std::string(scene) + ".png");
    // The software renderer: what a machine without a GPU draws with. The windowing system's
    // libraries (D-Bus, X) keep allocations to the end of the process, so a sanitized build does
    // not check the windowed program for leaks; the in-process tests check ours.
    const std::string command = std::string("SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=0 xvfb-run -a \"") + PASTURE_PROGRAM + "\" --scene " + scene +
                                " --seconds 2 --screenshot \"" + shot.string() + "\" --data-dir \"" +
                                (folder_ / "data").string() + "\" > \"" + (folder_ / "log").string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << scene << ": see " << (folder_ / "log");
    ASSERT_TRUE(std::filesystem::exists(shot)) << scene;
    EXPECT_GT(std::filesystem::file_size(shot), BlankFrameBytes) << scene;
  }
}

}  // namespace
