#pragma once
// Base of the layout groups: components that own the position (and optionally the size) of
// their node's active children, and can size their own node to fit them (the content of a
// scroll view, in place of a separate size fitter). Inactive children are left alone.
// Layout runs in LateUpdate, driven by the outermost group of a nested set (see RebuildLayout),
// in the frames after something it reads changed (a child's rectangle, activity or order, a
// group's size or properties; see Node's layout bookkeeping), and whenever code calls
// RebuildLayout. Children are
// placed from the node's top-left corner; their anchors become the parent's top-left, their
// pivots stay.
//
// Properties shared by every layout group:
//   padding         [left, right, top, bottom]; default 0
//   childAlignment  where the children sit in spare room (names as Text alignment); default UpperLeft
//   fitWidth        bool: the node's width becomes the preferred width; default false
//   fitHeight       bool: the node's height becomes the preferred height; default false

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiFamily.h"

#include <vector>

namespace platform {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const Padding&) const = default;
};

using ChildAlignment = TextAlign;

class LayoutGroup : public Component {
 public:
  Padding GetPadding() const { return padding_; }
  void SetPadding(Padding padding) { padding_ = padding, Changed(); }
  ChildAlignment GetChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(ChildAlignment alignment) { childAlignment_ = alignment, Changed(); }
  bool FitWidth() const { return fitWidth_; }
  bool FitHeight() const { return fitHeight_; }
  void SetFit(bool width, bool height) { fitWidth_ = width, fitHeight_ = height, Changed(); }

  // The size the children need, padding included, from their current sizes.
  virtual Vec2 PreferredSize() const = 0;
  // Positions (and sizes, where the group controls that) the active children.
  virtual void Arrange() = 0;
  // Resizes the node along the fitted axes to the preferred size.
  void Fit();

  // Rebuilds this group's subtree when it is out of date, unless a group above does that.
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Load(PropertyReader& reader) override;

 protected:
  LayoutGroup() { SetFamily(UiFamily::LayoutGroup); }
  LayoutGroup(const LayoutGroup&) = default;

  // A property changed: the layout is out of date.
  void Changed();
  // Active children in order, in a buffer shared by every group and kept between rebuilds (a
  // group's Fit or Arrange never runs inside another's), valid until the next call.
  const std::vector<Node*>& ActiveChildren() const;
  // Places `child` with its top-left corner `offset` from the parent's top-left corner
  // (x to the right, y downwards) and gives it `size`.
  static void PlaceChild(Node& child, Vec2 offset, Vec2 size);
  // Offset of a block of `required` size (padding excluded) inside the padded node along `axis`.
  float StartOffset(int axis, float required) const;

 private:
  Padding padding_;
  ChildAlignment childAlignment_ = TextAlign::UpperLeft;
  bool fitWidth_ = false;
  bool fitHeight_ = false;
};

// Lays out every enabled group in the active subtree of `root` now: first every fitted size,
// innermost first (a row sized to its children before the list that stacks the rows), then
// every arrangement, outermost first (a list gives its rows their widths before they place
// their own children).
void RebuildLayout(Node& root);

// Children in one row (horizontal) or one column (vertical).
//
// Properties (besides those of LayoutGroup):
//   spacing            gap between children along the line; default 0
//   controlChildWidth  bool; default false
//   controlChildHeight bool; default false
// A controlled size across the line fills the inner space; along the line the inner space is
// shared equally. Uncontrolled sizes are the children's own.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing, Changed(); }
  bool ControlChildWidth() const { return controlChildWidth_; }
  bool ControlChildHeight() const { return controlChildHeight_; }
  void SetControlChildSize(bool width, bool height) {
    controlChildWidth_ = width, controlChildHeight_ = height, Changed();
  }

  Vec2 PreferredSize() const override;
  void Arrange() override;
  void Load(PropertyReader& reader) override;

 protected:
  LinearLayoutGroup() = default;
  LinearLayoutGroup(const LinearLayoutGroup&) = default;
  virtual bool IsVertical() const = 0;

 private:
  float spacing_ = 0;
  bool controlChildWidth_ = false;
  bool controlChildHeight_ = false;
};

}  // namespace platform
