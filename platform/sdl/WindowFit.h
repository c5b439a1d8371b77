#pragma once
// The window's size on a screen: a window never opens taller or wider than the part of the
// screen it may use (the screen less task bars and docks, less the window's own borders), or
// its top and bottom bars would be cut off.

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

struct WindowSize {
  int width = 0, height = 0;
  constexpr bool operator==(const WindowSize&) const = default;
};

// A first start (no `remembered` size) opens at the largest 9:16 portrait that fits `usable`;
// a remembered size that does not fit shrinks, keeping its shape, until it does. A usable area
// of no size (unknown) leaves the size as it is.
inline WindowSize FitWindow(std::optional<WindowSize> remembered, WindowSize fallback, WindowSize usable) {
  if (usable.width <= 0 || usable.height <= 0) return remembered.value_or(fallback);
  if (!remembered) {
    const int height = std::min(usable.height, usable.width * 16 / 9);
    return {height * 9 / 16, height};
  }
  const WindowSize size = *remembered;
  const double scale =
      std::min({1.0, double(usable.width) / size.width, double(usable.height) / size.height});
  if (scale >= 1.0) return size;
  return {std::max(1, int(std::floor(size.width * scale))),
          std::max(1, int(std::floor(size.height * scale)))};
}

// The left or top edge that keeps a window of `length` inside [start, start + available),
// moving a remembered `edge` only as far as needed.
inline int KeepInside(int edge, int length, int start, int available) {
  return std::clamp(edge, start, std::max(start, start + available - length));
}

}  // namespace platform
