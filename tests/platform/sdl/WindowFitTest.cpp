// The window's size on screens of every kind: a first start opens as large as the screen's usable
// area allows in portrait, and a size remembered from a larger screen is brought inside.

#include "platform/sdl/WindowFit.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace platform {

// Found by the test library through the argument's namespace.
std::ostream& operator<<(std::ostream& out, const WindowSize& size) {
  return out << size.width << "x" << size.height;
}

namespace {

struct FitCase {
  const char* name;
  std::optional<WindowSize> remembered;
  WindowSize usable;
  WindowSize expected;
};

class WindowFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFitTest, FitsTheUsableArea) {
  const FitCase& c = GetParam();
  const WindowSize size = FitWindow(c.remembered, {540, 960}, c.usable);
  EXPECT_EQ(size, c.expected);
  if (c.usable.width > 0) {
    EXPECT_LE(size.width, c.usable.width);
    EXPECT_LE(size.height, c.usable.height);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowFitTest,
    testing::Values(
        // 1366×768 laptop less a 40-pixel panel and a 30-pixel title bar.
        FitCase{"FirstStartOnALaptop", std::nullopt, {1366, 698}, {392, 698}},
        FitCase{"FirstStartOnAFullHdScreen", std::nullopt, {1920, 1040}, {585, 1040}},
        // A narrow, tall area: the width decides.
        FitCase{"FirstStartOnAPortraitStrip", std::nullopt, {450, 1900}, {450, 800}},
        FitCase{"RememberedSizeThatFitsStays", WindowSize{540, 960}, {1920, 1040}, {540, 960}},
        FitCase{"RememberedSizeShrinksKeepingItsShape", WindowSize{540, 960}, {1366, 698}, {392, 698}},
        FitCase{"RememberedWideWindowShrinksToTheWidth", WindowSize{1600, 900}, {1280, 1000}, {1280, 720}},
        FitCase{"UnknownScreenKeepsTheRememberedSize", WindowSize{700, 900}, {0, 0}, {700, 900}},
        FitCase{"UnknownScreenOnAFirstStartKeepsTheDefault", std::nullopt, {0, 0}, {540, 960}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(WindowFit, KeepInsideMovesAWindowOnlyAsFarAsNeeded) {
  EXPECT_EQ(KeepInside(-96, 960, 0, 728), 0) << "a window above the screen comes down to its top";
  EXPECT_EQ(KeepInside(100, 500, 0, 728), 100) << "one that fits stays where it was";
  EXPECT_EQ(KeepInside(600, 500, 0, 728), 228) << "one hanging off the bottom comes up";
  EXPECT_EQ(KeepInside(50, 900, 0, 728), 0) << "one larger than the area starts at its top";
}

}  // namespace
}  // namespace platform
