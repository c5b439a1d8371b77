/*
 * Turns an alignment into fractions of free space and reads one by name from scene content.
 */
#include "platform/ui/Alignment.h"

#include "platform/scene/PropertyReader.h"

namespace platform {

Vec2 AlignmentFraction(TextAlign align) {
  // Relies on the enum running row by row from the upper left, three to a row: index 5 gives
  // column 2 and row 1, so {1, 0.5}.
  int index = int(align);
  return {float(index % 3) * 0.5f, float(index / 3) * 0.5f};
}

void ReadAlignment(PropertyReader& reader, std::string_view key, TextAlign& value) {
  reader.ReadEnum(key, value,
                  {{"UpperLeft", TextAlign::UpperLeft},
                   {"Upper", TextAlign::Upper},
                   {"UpperRight", TextAlign::UpperRight},
                   {"Left", TextAlign::Left},
                   {"Center", TextAlign::Center},
                   {"Right", TextAlign::Right},
                   {"LowerLeft", TextAlign::LowerLeft},
                   {"Lower", TextAlign::Lower},
                   {"LowerRight", TextAlign::LowerRight}});
}

}  // namespace platform
