#pragma once
// A named node of the scene tree: parent, ordered children, activation, a 2D transform with a
// layout rectangle, and owned components.
//
// Transform model. Every node has a rectangle (anchors, pivot, anchored position, size delta)
// inside its parent's rectangle; a node whose parent has no size behaves like a plain transform
// whose local position is its anchored position. Local position = anchor reference point in the
// parent + anchored position. Y points up; world units are canvas units, origin at the screen centre.
//
// Lifecycle (the contract every component relies on):
//   - Awake: once, when the component's node is first active in the hierarchy of a scene
//     (at load, at Instantiate into an active parent, at AddComponent, or at later activation).
//   - OnEnable / OnDisable: each time the component becomes / stops being active and enabled.
//   - Start: once, before the component's first FixedUpdate or Update, in the frame after it
//     was awoken.
//   - Update: every frame, in tree order (depth first, children in order), for active components.
//   - FixedUpdate: once per fixed step (0.02 s of game time), in tree order, before Update.
//   - OnDestroy: when the node is destroyed; Destroy() is deferred to the end of the frame.
//   Nodes created during a frame get their first Start/Update in the next frame.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class Component;
class Scene;

class Node : public Trackable {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- tree ---
  Node* Parent() const { return parent_; }
  // How many nodes stand above this one (the scene's hidden root counts); kept up to date.
  int Depth() const { return depth_; }
  int ChildCount() const { return int(children_.size()); }
  // Room for `count` children, so that adding up to that many allocates nothing.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  Node* GetChild(int index) const;  // null when out of range
  int SiblingIndex() const { return siblingIndex_; }
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(int(1 << 30)); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Takes ownership and appends; the child is awoken if it becomes active in a scene.
  Node* AddChild(std::unique_ptr<Node> child);
  Node* CreateChild(std::string name);
  // Moves this node under `parent` (null is not allowed for scene nodes: use Scene::AddRoot).
  // With keepWorld the world position and scale stay put; otherwise the local values stay.
  void SetParent(Node* parent, bool keepWorld = true);
  // Descendant by "A/B/C" relative to this node; null silently when missing.
  Node* Find(std::string_view path) const;
  // Same as Find, but logs the full missing path once (for paths the code relies on).
  Node* FindChecked(std::string_view path) const;
  // "Root/A/B": names from the scene root down to this node.
  std::string Path() const;
  Scene* GetScene() const;
  bool IsAncestorOf(const Node* other) const;

  // --- activation ---
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  // Kept up to date on every activation and parent change, so reading it costs nothing.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }

  // --- transform ---
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 position);
  Vec3 Position() const;  // world
  void SetPosition(Vec3 worldPosition);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  Vec3 LossyScale() const;
  float LocalRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees);
  Affine LocalToParent() const;
  Affine LocalToWorld() const;
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }

  // --- rectangle ---
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
  void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Resolved size: parent size × (anchorMax − anchorMin) + size delta. Kept until the size delta,
  // the anchors, the parent or (along stretched anchors) the parent's size change.
  Vec2 Size() const;
  // Sets the size along the axes by adjusting the size delta.
  void SetSize(Vec2 size);
  // The rectangle in the node's own local space: lower-left at −pivot × size.
  Rect LocalRect() const;
  // World-space corners order: lower-left, upper-left, upper-right, lower-right.
  void WorldCorners(Vec2 out[4]) const;
  // The box, in this node's own space, around its rectangle and the rectangles of every active
  // node below it. What draws or catches rays is judged by its node's rectangle, so nothing of
  // the subtree shows outside this box. Kept until a rectangle, a placement, an activity or the
  // set of children below changes; a box that is not finite means "anywhere".
  Rect SubtreeExtent() const;

  // --- components ---
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AttachComponent(std::unique_ptr<Component> component);
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

  // --- layout bookkeeping ---
  // Layout groups (platform/ui) register here while enabled, and rebuild only when something they
  // read changed: a rectangle, the activity or the order of their node's children, or their own
  // node's size. Every such change marks the groups it concerns and all their ancestors.
  void AddLayoutGroup(int delta) { layoutGroups_ += delta; }
  int LayoutGroupCount() const { return layoutGroups_; }
  // Marks this node's layout as out of date, and the nodes above it as holding one.
  void MarkLayoutDirty();
  bool IsLayoutDirty() const { return layoutDirty_; }
  void ClearLayoutDirty() { layoutDirty_ = false; }

  // --- destruction ---
  // Marks the node for destruction at the end of the frame (immediately when not in a scene).
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend std::unique_ptr<Node> InstantiateDetached(const Node&);

  std::unique_ptr<Node> DetachFromParent();
  void ParentRect(Vec2& size, Vec2& pivot) const;
  // Where the anchors put the pivot in the parent's space, before the anchored position. Kept
  // until the anchors, the pivot, the parent, or the parent's size or pivot change (a known one
  // implies a known parent size, as for the size itself).
  Vec2 AnchorReference() const;
  void PropagateActivation(bool wasActive);
  void WakeSubtree();
  void NotifyParentChanged();
  void RefreshActiveInHierarchy();
  // The rectangle changed: the parent's layout is out of date, and with `sized` every layout
  // whose size follows this node's (this node's own, and those of stretched descendants).
  void RectChanged(bool sized);
  void MarkSizedLayoutsDirty();
  // The resolved size may have changed: it and the sizes that follow it are computed afresh.
  void ForgetSize();
  // The subtree's extent may have changed: it and the extents above it are computed afresh.
  // A known extent implies known extents below, so forgetting stops where one is already unknown.
  void ForgetExtent();
  // The node's placement in its parent changed: its extent as the parent sees it is out of date.
  void ForgetPlacement();
  // SubtreeExtent() carried into the parent's space, kept while extent and placement hold.
  Rect PlacedExtent() const;
  void ChildrenChanged() {
    if (layoutGroups_) MarkLayoutDirty();
    ForgetExtent();
  }
  void ReindexChildren(size_t from);
  void SetDepth(int depth);
  // Awake and OnEnable of the subtree after it became active in `scene`, then its frame listing.
  void EnterActiveTree(Scene& scene);

  // What a moving node and its parent read every frame (the place, the cached reference, the
  // flags a move clears) comes first, so that a move touches one cache line of each.
  Node* parent_ = nullptr;
  Vec2 anchoredPosition_{};
  mutable Vec2 anchorRef_{};  // AnchorReference() as last worked out
  float localZ_ = 0;
  int layoutGroups_ = 0;  // enabled layout groups on this node
  mutable bool anchorRefKnown_ = false;
  mutable bool extentKnown_ = false;  // extent_ holds SubtreeExtent()
  mutable bool placedKnown_ = false;  // placedExtent_ holds PlacedExtent()
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf_ here and on every ancestor
  bool destroyPending_ = false;
  bool layoutDirty_ = false;

  std::string name_;
  Scene* rootScene_ = nullptr;  // set on the scene's hidden root only
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int siblingIndex_ = 0;  // position in the parent's children_
  int depth_ = 0;         // ancestors above this node

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{};
  // Size() as last resolved. A known size below stretched anchors implies a known parent size,
  // so forgetting stops where the size is already unknown.
  mutable Vec2 size_{};
  mutable bool sizeKnown_ = false;
  mutable Rect extent_{};        // SubtreeExtent() as last computed
  mutable Rect placedExtent_{};  // PlacedExtent() as last computed; known only with extent_
  Vec3 localScale_ = Vec3::One();
  float localRotation_ = 0;
};

// Deep copy of a node with its components, not attached anywhere, not awoken.
// References that components hold into the copied subtree are remapped to the copy.
std::unique_ptr<Node> InstantiateDetached(const Node& original);
// Copy placed as the last child of `parent` (awoken there when active).
Node* Instantiate(const Node& original, Node* parent);

}  // namespace platform

#include "platform/scene/Component.h"

namespace platform {

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_) {
    if (!includeInactive && !child->activeSelf_) continue;
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <typename T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeSelf_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace platform
