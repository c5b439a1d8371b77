/*
 * Compares two frame sequences pixel by pixel and reports each differing frame once; a mismatch in
 * size ends the comparison.
 */
#include "tests/harness/SameFrames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace harness {

void ExpectSameFrames(const std::vector<platform::FramePixels>& a, const std::vector<platform::FramePixels>& b,
                      int firstFrame) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t frame = 0; frame < a.size(); ++frame) {
    ASSERT_EQ(a[frame].argb.size(), b[frame].argb.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < a[frame].argb.size(); ++i) {
      if (a[frame].argb[i] != b[frame].argb[i] && differing++ == 0) first = i;
    }
    // At least 1, to avoid dividing by zero. With width 1080, pixel index 2500 is reported as
    // (340, 2).
    const size_t width = size_t(std::max(a[frame].width, 1));
    EXPECT_EQ(differing, 0u) << "frame " << firstFrame + int(frame) << ", first at pixel (" << first % width << ", "
                             << first / width << ")";
  }
}

}  // namespace harness
