/*
 * Sizes and places the children of layout groups. LateUpdate picks one group to rebuild a dirty
 * subtree: a first pass goes bottom-up so that each group fits itself to children already fitted,
 * then a second goes top-down so that nested groups arrange within the size their parent gave
 * them. Groups share static buffers for children and sizes, so rebuilding must stay on one thread.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/ui/Alignment.h"

#include <algorithm>

namespace platform {
namespace {

// Axis 0 is x and 1 is y, so 1 - axis is the other one; with Make this lets one algorithm serve
// rows and columns.
float Along(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

Vec2 Make(int axis, float along, float across) { return axis == 0 ? Vec2{along, across} : Vec2{across, along}; }

}  // namespace

// ---------------------------------------------------------------- rebuild

namespace {

template <typename Step>
void ForEachGroup(Node& node, Step step) {
  if (!node.LayoutGroupCount()) return;
  // Indexing and reading the size anew each turn keeps the loop valid if a step adds components to
  // the node.
  for (size_t i = 0; i < node.Components().size(); ++i)
    if (Component* c = node.Components()[i].get(); c->Family() == UiFamily::LayoutGroup && c->Enabled())
      step(*static_cast<LayoutGroup*>(c));
}

// Marks are cleared on the way down, before any group of the subtree moves anything, so what this
// rebuild changes marks the layout again and the next frame checks that it holds.
void FitPass(Node& node) {
  node.ClearLayoutDirty();
  for (auto& child : node.Children())
    if (child->ActiveSelf()) FitPass(*child);
  // Runs after the children's passes, because PreferredSize reads their sizes.
  ForEachGroup(node, [](LayoutGroup& group) { group.Fit(); });
}

void ArrangePass(Node& node) {
  // Runs before the descent, because arranging may resize children whose own groups then work from
  // the new size.
  ForEachGroup(node, [](LayoutGroup& group) { group.Arrange(); });
  for (auto& child : node.Children())
    if (child->ActiveSelf()) ArrangePass(*child);
}

}  // namespace

void RebuildLayout(Node& root) {
  if (!root.ActiveInHierarchy()) return;
  FitPass(root);
  ArrangePass(root);
}

// ---------------------------------------------------------------- LayoutGroup

void LayoutGroup::LateUpdate() {
  Node* node = GetNode();
  if (!node->IsLayoutDirty()) return;
  // One rebuild per subtree: the first enabled group on the outermost node with one does it.
  if (node->LayoutGroupCount() > 1)
    for (auto& c : node->Components()) {
      // Only the first enabled group goes on; the others on this node return, which avoids
      // repeating the same rebuild.
      if (c->Family() == UiFamily::LayoutGroup && c->Enabled()) {
        if (c.get() != this) return;
        break;
      }
    }
  // An enabled group on any ancestor, even with plain nodes in between, takes over the rebuild.
  for (Node* n = node->Parent(); n; n = n->Parent())
    if (n->LayoutGroupCount()) return;
  RebuildLayout(*node);
}

void LayoutGroup::OnEnable() {
  // The count lets rebuilds skip nodes without groups, so each increment here needs its matching
  // decrement in OnDisable.
  GetNode()->AddLayoutGroup(1);
  Changed();
}

void LayoutGroup::OnDisable() {
  GetNode()->AddLayoutGroup(-1);
  // The group above (if any) now arranges what this one held.
  if (Node* parent = GetNode()->Parent()) parent->MarkLayoutDirty();
}

void LayoutGroup::Changed() {
  if (Node* node = GetNode()) node->MarkLayoutDirty();
}

void LayoutGroup::Fit() {
  if (!fitWidth_ && !fitHeight_) return;
  Node* node = GetNode();
  Vec2 size = node->Size();
  // Only the axes with a fit flag take the preferred size; the other keeps its current value.
  Vec2 preferred = PreferredSize();
  if (fitWidth_) size.x = preferred.x;
  if (fitHeight_) size.y = preferred.y;
  node->SetSize(size);
}

const std::vector<Node*>& LayoutGroup::ActiveChildren() const {
  // One list is shared by all groups and never freed. The returned reference holds its contents
  // only until the next call on any group, so finish with it before calling again.
  static auto& children = *new std::vector<Node*>();
  children.clear();
  for (auto& child : GetNode()->Children())
    if (child->ActiveSelf()) children.push_back(child.get());
  return children;
}

void LayoutGroup::PlaceChild(Node& child, Vec2 offset, Vec2 size) {
  Vec2 pivot = child.Pivot();
  // Both anchors sit at the parent's upper-left corner, with y pointing up, so the downward offset
  // is negated below.
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);  // equal anchors: the size is the size delta
  // The position is that of the pivot: offset (20, 30), size (100, 50) and a centred pivot give
  // (20 + 50, -30 - 25) = (70, -55).
  child.SetAnchoredPosition({offset.x + size.x * pivot.x, -offset.y - size.y * (1 - pivot.y)});
}

float LayoutGroup::StartOffset(int axis, float required) const {
  Vec2 size = GetNode()->Size();
  float before = axis == 0 ? padding_.left : padding_.top;
  float available = axis == 0 ? size.x - padding_.left - padding_.right : size.y - padding_.top - padding_.bottom;
  // Free space is split by the alignment fraction: width 400, padding 10 and 20, required 100 and
  // fraction 0.5 give 10 + 270 * 0.5 = 145. Content larger than the space makes the difference
  // negative, so at 0.5 it overflows both sides equally.
  return before + (available - required) * Along(AlignmentFraction(childAlignment_), axis);
}

void LayoutGroup::Load(PropertyReader& reader) {
  if (reader.Has("padding")) {
    std::vector<float> values;
    reader.Read("padding", values);
    // Any other number of values is reported and leaves the padding unchanged.
    if (values.size() == 4) {
      padding_ = {values[0], values[1], values[2], values[3]};
    } else {
      reader.Error("padding", "expected [left, right, top, bottom]");
    }
  }
  ReadAlignment(reader, "childAlignment", childAlignment_);
  reader.Read("fitWidth", fitWidth_);
  reader.Read("fitHeight", fitHeight_);
}

// ---------------------------------------------------------------- LinearLayoutGroup

Vec2 LinearLayoutGroup::PreferredSize() const {
  const std::vector<Node*>& children = ActiveChildren();
  int axis = IsVertical() ? 1 : 0;
  float along = 0, across = 0;
  for (Node* child : children) {
    Vec2 size = child->Size();
    along += Along(size, axis);
    across = std::max(across, Along(size, 1 - axis));
  }
  // The guard matters because size() - 1 is unsigned and would wrap to a huge number for an empty
  // list.
  if (!children.empty()) along += spacing_ * float(children.size() - 1);
  Padding p = GetPadding();
  return Make(axis, along, across) + Vec2{p.left + p.right, p.top + p.bottom};
}

void LinearLayoutGroup::Arrange() {
  const std::vector<Node*>& children = ActiveChildren();
  if (children.empty()) return;
  int axis = IsVertical() ? 1 : 0;
  Padding p = GetPadding();
  Vec2 inner = GetNode()->Size() - Vec2{p.left + p.right, p.top + p.bottom};
  bool controlAlong = axis == 0 ? ControlChildWidth() : ControlChildHeight();
  bool controlAcross = axis == 0 ? ControlChildHeight() : ControlChildWidth();
  float gaps = spacing_ * float(children.size() - 1);
  // An inner length of 320 with 3 children and gaps of 10 gives (320 - 20) / 3 = 100 each; gaps
  // wider than the space give 0 rather than a negative size.
  float shared = std::max(0.0f, (Along(inner, axis) - gaps) / float(children.size()));

  static auto& sizes = *new std::vector<Vec2>();  // kept between rebuilds, like the children
  sizes.clear();
  float total = gaps;
  for (Node* child : children) {
    Vec2 size = child->Size();
    float along = controlAlong ? shared : Along(size, axis);
    float across = controlAcross ? Along(inner, 1 - axis) : Along(size, 1 - axis);
    sizes.push_back(Make(axis, along, across));
    total += along;
  }
  // The total must be complete before the first child can be placed, hence the separate pass that
  // collects sizes.
  float cursor = StartOffset(axis, total);
  for (size_t i = 0; i < children.size(); ++i) {
    // Across the axis each child is aligned on its own, so children of different sizes can start
    // at different offsets.
    float across = StartOffset(1 - axis, Along(sizes[i], 1 - axis));
    PlaceChild(*children[i], Make(axis, cursor, across), sizes[i]);
    cursor += Along(sizes[i], axis) + spacing_;
  }
}

void LinearLayoutGroup::Load(PropertyReader& reader) {
  LayoutGroup::Load(reader);
  reader.Read("spacing", spacing_);
  reader.Read("controlChildWidth", controlChildWidth_);
  reader.Read("controlChildHeight", controlChildHeight_);
}

}  // namespace platform
