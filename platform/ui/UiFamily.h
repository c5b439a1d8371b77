#pragma once
// The families of interface components that the per-frame walks look for (drawing, pointer rays,
// layout), as Component::Family() tags them; each family's constructor sets its tag.

#include <cstdint>

namespace platform {

namespace UiFamily {
constexpr std::uint8_t Graphic = 1;
constexpr std::uint8_t CanvasGroup = 2;
constexpr std::uint8_t Canvas = 3;
constexpr std::uint8_t SortingGroup = 4;
constexpr std::uint8_t RectMask = 5;
constexpr std::uint8_t LayoutGroup = 6;
}  // namespace UiFamily

}  // namespace platform
