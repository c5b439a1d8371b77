/*
 * Writes a window placement to a file in a temporary folder and reads it back, then checks what
 * reading yields when the file is missing, damaged or partly usable. The fallback tests compare
 * with a default-constructed WindowPlacement, so they go on holding if the default size changes.
 * CapturedLog has to exist before the read whose log lines it is asked about.
 */
#include "app/WindowState.h"

#include "platform/files/AtomicFile.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::CapturedLog;
using platform::testing::TempFolder;

TEST(WindowState, ThePlaceAPlayerLeftComesBack) {
  TempFolder folder;
  platform::WindowPlacement left{.x = 120, .y = -30, .width = 700, .height = 1300, .fullscreen = true};
  ASSERT_TRUE(WriteWindowState(folder / WindowStateFileName, left));
  platform::WindowPlacement back = ReadWindowState(folder / WindowStateFileName);
  EXPECT_EQ(back.x, left.x);
  EXPECT_EQ(back.y, left.y);
  EXPECT_EQ(back.width, 700);
  EXPECT_EQ(back.height, 1300);
  EXPECT_TRUE(back.fullscreen);
}

TEST(WindowState, NoFileOpensTheDefaultWindowQuietly) {
  TempFolder folder;
  CapturedLog log;
  platform::WindowPlacement placement = ReadWindowState(folder / WindowStateFileName);
  EXPECT_FALSE(placement.x);
  EXPECT_EQ(placement.width, platform::WindowPlacement().width);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0u);
}

TEST(WindowState, AGarbledFileIsLoggedAndIgnored) {
  // In turn: broken syntax, valid JSON that is no object, a width of the wrong type, a width too
  // small to use and a height beyond 32 bits. One bad dimension costs both, so the good 960 does
  // not rescue a bad width.
  const char* garbled[] = {
      "{not json",
      "[540, 960]",
      R"({"width": "wide", "height": 960})",
      R"({"width": 5, "height": 960})",
      R"({"width": 540, "height": 99999999999})",
  };
  for (const char* text : garbled) {
    SCOPED_TRACE(text);
    TempFolder folder;
    ASSERT_TRUE(platform::WriteFileAtomically(folder / WindowStateFileName, text));
    CapturedLog log;
    platform::WindowPlacement placement = ReadWindowState(folder / WindowStateFileName);
    EXPECT_EQ(placement.width, platform::WindowPlacement().width);
    EXPECT_EQ(placement.height, platform::WindowPlacement().height);
    EXPECT_FALSE(placement.fullscreen);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, {"window.json"})) << "no log line names the file";
  }
}

TEST(WindowState, APositionThatIsNoNumberIsDroppedButTheSizeKept) {
  TempFolder folder;
  // The fullscreen value 1 is a number, not a JSON boolean, so it reads as false.
  ASSERT_TRUE(platform::WriteFileAtomically(folder / WindowStateFileName,
                                            R"({"x": "left", "y": 10, "width": 600, "height": 1000, "fullscreen": 1})"));
  platform::WindowPlacement placement = ReadWindowState(folder / WindowStateFileName);
  EXPECT_FALSE(placement.x);
  EXPECT_EQ(placement.width, 600);
  EXPECT_FALSE(placement.fullscreen);
}

}  // namespace
