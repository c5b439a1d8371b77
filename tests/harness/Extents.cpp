/*
 * Works out subtree extents again from local rectangles and child placements, and compares them
 * with the ones the nodes keep. CheckedExtent recurses to the leaves and returns each fresh extent
 * to the parent, so one walk checks the whole tree.
 */
#include "tests/harness/Extents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace harness {
namespace {

using platform::Rect;
using platform::Vec2;

constexpr Rect Anywhere{NAN, NAN, NAN, NAN};

// The node's extent worked out afresh, checking the kept extents of it and every node below.
Rect CheckedExtent(const platform::Node& node) {
  Rect extent = node.LocalRect();
  for (const auto& child : node.Children()) {
    const Rect below = CheckedExtent(*child);
    // Skipped only after the recursion: an inactive child's own subtree is still checked, but does
    // not widen its parent.
    if (!child->ActiveSelf()) continue;
    const Rect box = BoundingBox(below, child->LocalToParent());
    if (!IsFinite(box) || !IsFinite(extent)) {
      extent = Anywhere;
      continue;
    }
    const Vec2 lo{std::min(extent.x, box.x), std::min(extent.y, box.y)};
    const Vec2 hi{std::max(extent.x + extent.width, box.x + box.width),
                  std::max(extent.y + extent.height, box.y + box.height)};
    // Joining x 0, width 10 with x -5, width 8 gives x -5, width 15.
    extent = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  if (!IsFinite(extent)) extent = Anywhere;
  const Rect kept = node.SubtreeExtent();
  if (IsFinite(extent)) EXPECT_EQ(kept, extent) << node.Path();
  else EXPECT_FALSE(IsFinite(kept)) << node.Path() << ": a broken placement below means anywhere";
  return extent;
}

}  // namespace

void ExpectExtentsCurrent(const platform::Node& top) { CheckedExtent(top); }

void KeepEveryExtent(const platform::Node& top) {
  top.SubtreeExtent();
  for (const auto& child : top.Children()) KeepEveryExtent(*child);
}

}  // namespace harness
