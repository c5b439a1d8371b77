#include "platform/ui/UiTree.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SortingGroup.h"

#include <algorithm>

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

Rect BoundsOf(const Rect& local, const Affine& toWorld) {
  Vec2 corners[4] = {toWorld.Apply({local.x, local.y}), toWorld.Apply({local.x, local.y + local.height}),
                     toWorld.Apply({local.x + local.width, local.y + local.height}),
                     toWorld.Apply({local.x + local.width, local.y})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Walk(const Node& node, WalkState state, std::vector<UiElement>& out) {
  if (!node.ActiveSelf()) return;
  Affine toWorld = state.parentToWorld * node.LocalToParent();
  bool masks = false;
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
  if (state.clipped && (state.clip.width <= 0 || state.clip.height <= 0)) return;
  for (auto& component : node.Components()) {
    if (component->Family() != UiFamily::Graphic || !component->Enabled()) continue;
    auto* graphic = static_cast<Graphic*>(component.get());
    UiElement element;
    element.graphic = graphic;
    element.transform = toWorld;
    element.alpha = state.alpha;
    element.order = graphic->HasSortingOrder() ? graphic->SortingOrder() : state.order;
    element.clipped = state.clipped;
    element.clip = state.clip;
    element.blocksRaycasts = state.blocksRaycasts;
    out.push_back(element);
  }
  if (masks) {
    Rect bounds = BoundsOf(node.LocalRect(), toWorld);
    state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
    state.clipped = true;
  }
  state.parentToWorld = toWorld;
  for (auto& child : node.Children()) Walk(*child, state, out);
}

}  // namespace

void CollectUiElements(const std::vector<Node*>& roots, std::vector<UiElement>& out) {
  out.clear();
  for (const Node* root : roots) {
    if (!root || !root->ActiveInHierarchy()) continue;
    WalkState state;
    // A root may sit below the scene's hidden root or below a detached parent (tests).
    if (root->Parent()) state.parentToWorld = root->Parent()->LocalToWorld();
    Walk(*root, state, out);
  }
  std::stable_sort(out.begin(), out.end(), [](const UiElement& a, const UiElement& b) { return a.order < b.order; });
}

Rect WorldBounds(const Node& node) { return BoundsOf(node.LocalRect(), node.LocalToWorld()); }

Rect WorldBounds(const Rect& local, const Affine& toWorld) { return BoundsOf(local, toWorld); }

}  // namespace platform
