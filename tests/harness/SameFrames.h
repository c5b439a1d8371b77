#pragma once
// Compares two runs of frames read back from displays pixel for pixel.

#include "platform/sdl/SdlDisplay.h"

#include <vector>

namespace harness {

// A test failure for every frame where `a` and `b` differ, naming the frame (counted from
// `firstFrame`) and its first differing pixel.
void ExpectSameFrames(const std::vector<platform::FramePixels>& a, const std::vector<platform::FramePixels>& b,
                      int firstFrame = 0);

}  // namespace harness
