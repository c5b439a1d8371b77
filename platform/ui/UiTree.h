#pragma once
// The walk shared by the scene renderer and the event system: every active, enabled graphic of
// the given roots, in drawing order (back to front), with what its ancestors impose on it —
// world transform, group alpha, sorting order, clip rectangle, and whether rays may hit it.
//
// Order: an element draws at its own sorting order if it has one, else at the order of its
// nearest scope: a SortingGroup, a Canvas that overrides sorting, or the outermost Canvas of
// its roots; elements outside every scope draw at 0. Equal orders keep tree order (depth first,
// a node's graphics before its children).

#include "platform/core/Math.h"

#include <vector>

namespace platform {

class Graphic;
class Node;

struct UiElement {
  Graphic* graphic = nullptr;
  Affine transform;  // node local → world
  float alpha = 1;   // product of enclosing CanvasGroup alphas (its own node's included)
  int order = 0;
  int treeIndex = 0;  // place in tree order, which the sort keeps among equal orders
  bool clipped = false;
  Rect clip;                   // world rectangle, when clipped
  bool blocksRaycasts = true;  // false inside a CanvasGroup that lets rays pass
};

// Fills `out` (cleared first) back to front. A subtree that lies wholly outside the clip
// rectangle in force (Node::SubtreeExtent) is left out: none of it can show or catch rays.
void CollectUiElements(const std::vector<Node*>& roots, std::vector<UiElement>& out);
// The frontmost of those elements that catches rays at `point` (a world point): it blocks
// raycasts, is a raycast target, its clip holds the point and its Graphic::Raycast says yes;
// null when none does. The same answer as searching CollectUiElements from the front, without
// building the list: a ray skips the subtrees whose extent does not hold the point. A graphic's
// own test never reaches beyond its rectangle.
// With `skip`, the search passes over that node and everything below it.
Graphic* TopmostRayTarget(const std::vector<Node*>& roots, Vec2 point, const Node* skip = nullptr);

// The world-aligned box around a node's rectangle.
Rect WorldBounds(const Node& node);

}  // namespace platform
