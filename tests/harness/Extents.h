#pragma once
// Checks that a tree's kept subtree extents (Node::SubtreeExtent) are current: each equals the
// extent worked out afresh from the tree by the same definition.

#include "platform/scene/Node.h"

namespace harness {

// A test failure for every node of `top`'s subtree (inactive ones too) whose kept extent differs
// from the one worked out afresh.
void ExpectExtentsCurrent(const platform::Node& top);
// Has every node of `top`'s subtree work out its extent, so that any later change it misses shows.
void KeepEveryExtent(const platform::Node& top);

}  // namespace harness
