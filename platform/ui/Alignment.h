#pragma once
// The nine anchor points of a box, shared by text alignment and layout child alignment.

#include "platform/render/DrawList.h"

#include <string_view>

namespace platform {

class PropertyReader;

// Where in the free space a box sits: x 0 left .. 1 right, y 0 top .. 1 bottom.
Vec2 AlignmentFraction(TextAlign align);

// Reads "UpperLeft", "Upper", "UpperRight", "Left", "Center", "Right", "LowerLeft", "Lower" or
// "LowerRight"; any other text is a load error.
void ReadAlignment(PropertyReader& reader, std::string_view key, TextAlign& value);

}  // namespace platform
