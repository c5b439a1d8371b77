#include "platform/ui/UiTree.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SortingGroup.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace platform {
namespace {

struct WalkState {
  Affine parentToWorld;
  float alpha = 1;
  int order = 0;
  bool insideCanvas = false;
  bool clipped = false;
  Rect clip;
  bool blocksRaycasts = true;
};

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Room around a subtree's extent before it counts as out of reach: the extent is composed
// bottom-up and the walk's transforms top-down, so the two may round apart, and a ray may hit
// RaySlack beyond a graphic's box.
constexpr float ExtentSlack = 2;

// The world box that nothing of `node`'s subtree shows or catches rays outside of; not finite
// when that is not known.
Rect ReachOf(const Node& node, const Affine& toWorld) {
  const Rect box = BoundingBox(node.SubtreeExtent(), toWorld);
  return {box.x - ExtentSlack, box.y - ExtentSlack, box.width + 2 * ExtentSlack, box.height + 2 * ExtentSlack};
}

// Takes in what `node`'s components impose on it and below; false when nothing of it draws
// (inactive, or clipped away entirely).
bool Enter(const Node& node, WalkState& state, Affine& toWorld, bool& masks) {
  if (!node.ActiveSelf()) return false;
  toWorld = state.parentToWorld * node.LocalToParent();
  // Long scroll lists lie mostly outside their viewport: those subtrees are not walked at all.
  if (state.clipped) {
    const Rect reach = ReachOf(node, toWorld);
    if (IsFinite(reach) && !Overlaps(reach, state.clip)) return false;
  }
  masks = false;
  for (auto& component : node.Components()) {
    if (!component->Enabled()) continue;
    Component* c = component.get();
    switch (c->Family()) {
      case UiFamily::CanvasGroup: {
        auto* group = static_cast<CanvasGroup*>(c);
        state.alpha *= group->Alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        break;
      }
      case UiFamily::Canvas: {
        auto* canvas = static_cast<Canvas*>(c);
        if (!state.insideCanvas || canvas->OverrideSorting()) state.order = canvas->SortingOrder();
        state.insideCanvas = true;
        break;
      }
      case UiFamily::SortingGroup:
        state.order = static_cast<SortingGroup*>(c)->SortingOrder();
        break;
      case UiFamily::RectMask:
        masks = true;
        break;
      default:
        break;
    }
  }
  // Everything fully clipped away neither draws nor catches rays.
  return !(state.clipped && (state.clip.width <= 0 || state.clip.height <= 0));
}

// The state `node`'s children start from.
void Descend(const Node& node, const Affine& toWorld, bool masks, WalkState& state) {
  if (masks) {
    Rect bounds = BoundingBox(node.LocalRect(), toWorld);
    state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
    state.clipped = true;
  }
  state.parentToWorld = toWorld;
}

template <typename Visit>
void ForEachGraphic(const Node& node, Visit&& visit) {
  for (auto& component : node.Components())
    if (component->Family() == UiFamily::Graphic && component->Enabled()) visit(static_cast<Graphic*>(component.get()));
}

int OrderOf(const Graphic& graphic, const WalkState& state) {
  return graphic.HasSortingOrder() ? graphic.SortingOrder() : state.order;
}

void Walk(const Node& node, WalkState state, std::vector<UiElement>& out) {
  Affine toWorld;
  bool masks = false;
  if (!Enter(node, state, toWorld, masks)) return;
  ForEachGraphic(node, [&](Graphic* graphic) {
    UiElement element;
    element.graphic = graphic;
    element.transform = toWorld;
    element.alpha = state.alpha;
    element.order = OrderOf(*graphic, state);
    element.treeIndex = int(out.size());
    element.clipped = state.clipped;
    element.clip = state.clip;
    element.blocksRaycasts = state.blocksRaycasts;
    out.push_back(element);
  });
  Descend(node, toWorld, masks, state);
  for (auto& child : node.Children()) Walk(*child, state, out);
}

// The topmost ray target so far: the highest order, the last in tree order among equals.
struct RayHit {
  Graphic* graphic = nullptr;
  int order = std::numeric_limits<int>::min();
};

// Slack around a graphic's box before its own hit test decides: the walk composes transforms
// top-down, the graphic bottom-up, and the two may round apart.
constexpr float RaySlack = 1;

void WalkRay(const Node& node, WalkState state, Vec2 point, const Node* skip, RayHit& hit) {
  if (&node == skip) return;
  Affine toWorld;
  bool masks = false;
  if (!Enter(node, state, toWorld, masks)) return;
  // Below a group that lets rays pass, or outside the clip, nothing can be hit: clips only narrow.
  if (!state.blocksRaycasts || (state.clipped && !state.clip.Contains(point))) return;
  const Rect reach = ReachOf(node, toWorld);
  if (IsFinite(reach) && !reach.Contains(point)) return;
  ForEachGraphic(node, [&](Graphic* graphic) {
    const int order = OrderOf(*graphic, state);
    if (!graphic->RaycastTarget() || order < hit.order) return;
    const Rect box = BoundingBox(node.LocalRect(), toWorld);
    const Rect near{box.x - RaySlack, box.y - RaySlack, box.width + 2 * RaySlack, box.height + 2 * RaySlack};
    if (near.Contains(point) && graphic->Raycast(point)) hit = {graphic, order};
  });
  Descend(node, toWorld, masks, state);
  for (auto& child : node.Children()) WalkRay(*child, state, point, skip, hit);
}

// The walk's start at `root`, or nothing when it is not shown.
std::optional<WalkState> RootState(const Node* root) {
  if (!root || !root->ActiveInHierarchy()) return std::nullopt;
  WalkState state;
  // A root may sit below the scene's hidden root or below a detached parent (tests).
  if (root->Parent()) state.parentToWorld = root->Parent()->LocalToWorld();
  return state;
}

}  // namespace

void CollectUiElements(const std::vector<Node*>& roots, std::vector<UiElement>& out) {
  out.clear();
  for (const Node* root : roots)
    if (std::optional<WalkState> state = RootState(root)) Walk(*root, *state, out);
  // Not stable_sort: it takes a buffer from the heap on every call, and this runs every frame.
  std::sort(out.begin(), out.end(), [](const UiElement& a, const UiElement& b) {
    return a.order != b.order ? a.order < b.order : a.treeIndex < b.treeIndex;
  });
}

Graphic* TopmostRayTarget(const std::vector<Node*>& roots, Vec2 point, const Node* skip) {
  RayHit hit;
  for (const Node* root : roots)
    if (std::optional<WalkState> state = RootState(root)) WalkRay(*root, *state, point, skip, hit);
  return hit.graphic;
}

Rect WorldBounds(const Node& node) { return BoundingBox(node.LocalRect(), node.LocalToWorld()); }

}  // namespace platform
