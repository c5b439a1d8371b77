/*
 * Keeps a tree in which each parent owns its children, and resolves activation, layout rectangles
 * and 2D transforms along it. Setters store the raw values and clear the cached sizes, anchor
 * references and extents that depend on them; the getters work these out again on demand, asking
 * the parent for its size first. AddChild, SetParent and SetActive bring links and activity flags
 * up to date before any component callback runs. A subtree that becomes active is woken and then
 * entered in the scene's frame lists; one that stops being active is unlisted first and disabled
 * afterwards. Copies are built detached, have their references remapped, and only then join a
 * tree.
 */
#include "platform/scene/Node.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace platform {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children first, so a component's destructor never sees a half-freed parent.
  children_.clear();
  components_.clear();
}

// ---------------------------------------------------------------- tree

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index].get();
}

// Children before `from` keep their places, so only the tail is renumbered. DetachFromParent and
// SetSiblingIndex use siblingIndex_ to find a node without searching, so every insertion or
// removal in children_ must leave it exact.
void Node::ReindexChildren(size_t from) {
  for (size_t i = from; i < children_.size(); ++i) children_[i]->siblingIndex_ = int(i);
}

void Node::SetDepth(int depth) {
  if (depth == depth_) return;  // the subtree below keeps its depths relative to this node
  depth_ = depth;
  for (auto& child : children_) child->SetDepth(depth + 1);
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int current = siblingIndex_;
  // SetAsLastSibling relies on this clamp: it passes a huge index, which becomes the last valid
  // one.
  index = std::clamp(index, 0, int(siblings.size()) - 1);
  if (index == current) return;
  // The subtree's components change places in the frame lists.
  Scene* scene = activeInHierarchy_ ? GetScene() : nullptr;
  if (scene) scene->frameLists_.UnlistSubtree(*this);
  auto self = std::move(siblings[current]);
  siblings.erase(siblings.begin() + current);
  // `index` counts places in the finished order, after the removal. With A B C D, moving A to 2
  // leaves B C D and then gives B C A D. Only places from the smaller of the two indices onwards
  // change, here from 0.
  siblings.insert(siblings.begin() + index, std::move(self));
  parent_->ReindexChildren(size_t(std::min(index, current)));
  parent_->ChildrenChanged();
  if (scene) scene->frameLists_.ListSubtree(*this);
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  raw->parent_ = this;
  raw->siblingIndex_ = int(children_.size());
  raw->SetDepth(depth_ + 1);
  // A size or anchor reference worked out without this parent is no longer valid here; stretched
  // descendants lose theirs along with it.
  raw->ForgetSize();
  raw->anchorRefKnown_ = false;
  children_.push_back(std::move(child));
  ChildrenChanged();
  raw->RefreshActiveInHierarchy();
  // activeInHierarchy_ is also true in a detached tree whose nodes are all active, so the scene
  // must be looked up as well before anything is woken.
  if (raw->activeInHierarchy_)
    if (Scene* scene = raw->GetScene()) raw->EnterActiveTree(*scene);
  return raw;
}

void Node::EnterActiveTree(Scene& scene) {
  WakeSubtree();
  scene.frameLists_.ListSubtree(*this);
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// Hands ownership to the caller and leaves the node as the top of its own tree. No component
// callbacks run and the frame lists are not touched; SetParent does both around this call.
std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  Node* parent = parent_;
  const size_t index = size_t(siblingIndex_);
  if (index >= siblings.size() || siblings[index].get() != this) return nullptr;
  // Ownership moves out before the erase; otherwise erasing the slot would destroy this node while
  // its method is still running.
  std::unique_ptr<Node> self = std::move(siblings[index]);
  siblings.erase(siblings.begin() + std::ptrdiff_t(index));
  parent->ReindexChildren(index);
  parent->ChildrenChanged();
  parent_ = nullptr;
  siblingIndex_ = 0;
  SetDepth(0);
  ForgetSize();
  anchorRefKnown_ = false;
  RefreshActiveInHierarchy();
  return self;
}

void Node::SetParent(Node* parent, bool keepWorld) {
  // IsAncestorOf does not count a node as its own ancestor, hence the separate test for `this`.
  // Either case would close a loop, and the walks up through parent_ would never end.
  if (!parent || parent == parent_ || IsAncestorOf(parent) || parent == this) {
    if (!parent) LogError("SetParent of '{}' to nothing: scene nodes always have a parent", Path());
    return;
  }
  // World values have to be read before the detachment, while the old parents still count.
  // Rotation is a plain sum of angles up the chain.
  Vec3 worldPos = Position();
  Vec3 worldScale = LossyScale();
  float worldRot = localRotation_;
  for (Node* p = parent_; p; p = p->parent_) worldRot += p->localRotation_;

  Scene* oldScene = activeInHierarchy_ ? GetScene() : nullptr;
  const bool wasActive = oldScene != nullptr;
  // Even when it stays active, the subtree takes a new place in the frame lists.
  if (oldScene) oldScene->frameLists_.UnlistSubtree(*this);
  std::unique_ptr<Node> self = DetachFromParent();
  if (!self) {
    if (oldScene) oldScene->frameLists_.ListSubtree(*this);
    return;
  }
  self->parent_ = parent;
  siblingIndex_ = int(parent->children_.size());
  SetDepth(parent->depth_ + 1);
  parent->children_.push_back(std::move(self));
  parent->ChildrenChanged();
  ForgetSize();
  anchorRefKnown_ = false;
  MarkSizedLayoutsDirty();
  RefreshActiveInHierarchy();

  if (keepWorld) {
    Vec3 parentScale = parent->LossyScale();
    // An axis on which the new parent's scale is zero has no quotient, so the world scale is taken
    // as the local one. Otherwise a world scale of 2 under a parent scale of 4 gives 0.5.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
    float parentRot = 0;
    for (Node* p = parent; p; p = p->parent_) parentRot += p->localRotation_;
    // A node turned 30 under a parent turned 60 has a sum of 90; under a new parent turned 20 it
    // gets 70. Scale and rotation are set before the position, which depends on neither.
    localRotation_ = worldRot - parentRot;
    SetPosition(worldPos);
  }
  // The activity before and after the move decides the callbacks. Going from one active place to
  // another causes no OnDisable or OnEnable, only OnParentChanged, and that comes last, when
  // placement and listing are done.
  Scene* newScene = activeInHierarchy_ ? GetScene() : nullptr;
  if (newScene && !wasActive) EnterActiveTree(*newScene);
  else if (newScene) newScene->frameLists_.ListSubtree(*this);
  if (!newScene && wasActive) PropagateActivation(true);
  if (newScene && wasActive) NotifyParentChanged();
}

void Node::NotifyParentChanged() {
  if (!activeSelf_) return;
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->enabledCalled_) components_[i]->OnParentChanged();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyParentChanged();
}

// Consumes one segment per round: "../Label" steps to the parent, then to its first child named
// Label. An empty path returns this node, and empty segments stay in place, so "A//B" equals
// "A/B". Going above the top gives null and ends the loop.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    const Node* next = nullptr;
    if (segment == "..") {
      next = current->parent_;
    } else if (segment == "." || segment.empty()) {
      next = current;
    } else {
      for (auto& child : current->children_)
        if (child->name_ == segment) {
          next = child.get();
          break;
        }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

Node* Node::FindChecked(std::string_view path) const {
  Node* found = Find(path);
  if (!found) {
    std::string full = Path() + "/" + std::string(path);
    LogOnce(LogLevel::Error, "missing-node:" + full, "scene node not found: " + full);
  }
  return found;
}

std::string Node::Path() const {
  if (!parent_ || rootScene_) return name_;
  // Stops below the scene's hidden root, so its name does not appear in the paths of the nodes
  // under it.
  if (parent_->rootScene_) return name_;
  return parent_->Path() + "/" + name_;
}

// Only the hidden root carries rootScene_, so a detached tree yields null. The walk costs one step
// per ancestor.
Scene* Node::GetScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->rootScene_;
}

bool Node::IsAncestorOf(const Node* other) const {
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

// ---------------------------------------------------------------- activation

// A node's value follows from its parent's, so a subtree whose top keeps its value is left alone.
void Node::RefreshActiveInHierarchy() {
  // A node without a parent follows its own flag alone, whether or not it belongs to a scene.
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void Node::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  // Needed in both directions: the parent's extent leaves out inactive children, and a change
  // inside an inactive subtree may not have reached the parent's cache. Layout groups on the
  // parent read the activity too.
  if (parent_) parent_->ChildrenChanged();
  RefreshActiveInHierarchy();
  Scene* scene = GetScene();
  if (!scene) return;
  if (active && !wasActive && activeInHierarchy_) EnterActiveTree(*scene);
  if (!active && wasActive) {
    scene->frameLists_.UnlistSubtree(*this);
    PropagateActivation(true);
  }
}

// Disables (OnDisable) every component below that had been enabled, after a deactivation.
void Node::PropagateActivation(bool wasActive) {
  for (auto& c : components_) {
    // enabledCalled_ pairs the callbacks: OnDisable reaches only components that had OnEnable, and
    // clearing the flag first keeps a nested deactivation from calling it twice.
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    Node* child = children_[i].get();
    // The flag is tested on the children and not on entry, because SetActive(false) has already
    // cleared it on the top node. Children that are off themselves were disabled earlier.
    if (child->activeSelf_) child->PropagateActivation(wasActive);
  }
}

// Awake (first time) and OnEnable for every active component of the active subtree.
void Node::WakeSubtree() {
  if (!activeSelf_) return;
  // Index loops: a component's Awake may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Both flags are set before their callbacks, so a component that activates or adds something
    // from inside Awake or OnEnable can cause this walk to run again without a second call. Each
    // component gets its OnEnable right after its own Awake, before the next component wakes.
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!ActiveInHierarchy()) return;  // Awake deactivated its own node
    if (c->enabled_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->WakeSubtree();
}

// ---------------------------------------------------------------- rectangle

void Node::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  anchorRefKnown_ = false;
  RectChanged(true);
}

void Node::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  anchorRefKnown_ = false;
  ForgetExtent();  // the rectangle and the children move against the node's origin
  // Children are placed from the parent's origin, which lies at its pivot, so their cached
  // placements go stale although their sizes do not.
  for (auto& child : children_) child->placedKnown_ = child->anchorRefKnown_ = false;
  RectChanged(false);
}

void Node::SetAnchoredPosition(Vec2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  RectChanged(false);
}

void Node::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  RectChanged(true);
}

// Setters call this after storing the new value. Placement is forgotten even when the size stays,
// since a move alone changes the box the parent sees.
void Node::RectChanged(bool sized) {
  if (parent_ && parent_->layoutGroups_) parent_->MarkLayoutDirty();
  ForgetPlacement();
  if (sized) {
    ForgetSize();
    MarkSizedLayoutsDirty();
  }
}

void Node::ForgetSize() {
  if (!sizeKnown_) return;
  sizeKnown_ = false;
  ForgetExtent();
  for (auto& child : children_) {
    child->placedKnown_ = child->anchorRefKnown_ = false;  // children are placed against this node's size
    // With equal anchors on both axes the size is just the size delta, so such a child keeps its
    // size and only its placement is redone.
    if (child->anchorMin_.x != child->anchorMax_.x || child->anchorMin_.y != child->anchorMax_.y)
      child->ForgetSize();
  }
}

void Node::ForgetExtent() {
  for (Node* n = this; n && n->extentKnown_; n = n->parent_) n->extentKnown_ = n->placedKnown_ = false;
}

void Node::ForgetPlacement() {
  placedKnown_ = false;
  if (parent_) parent_->ForgetExtent();
}

// Layouts read sizes only, and a child's size follows its parent's only along stretched anchors.
void Node::MarkSizedLayoutsDirty() {
  if (layoutGroups_) MarkLayoutDirty();
  for (auto& child : children_)
    if (child->anchorMin_.x != child->anchorMax_.x || child->anchorMin_.y != child->anchorMax_.y)
      child->MarkSizedLayoutsDirty();
}

// Every ancestor is marked too: the group that rebuilds a nested set sits at its top, and it
// looks only at its own node.
void Node::MarkLayoutDirty() {
  // The climb does not stop at a node already marked: ClearLayoutDirty clears a single node, so a
  // clean ancestor may stand above a dirty one.
  for (Node* n = this; n; n = n->parent_) n->layoutDirty_ = true;
}

// ---------------------------------------------------------------- transform

void Node::ParentRect(Vec2& size, Vec2& pivot) const {
  if (parent_ && !parent_->rootScene_) {
    size = parent_->Size();
    pivot = parent_->pivot_;
  } else {
    size = {};
    pivot = {0.5f, 0.5f};
  }
}

Vec2 Node::Size() const {
  if (!sizeKnown_) {
    Vec2 parentSize, parentPivot;
    ParentRect(parentSize, parentPivot);
    // Under a parent 400 wide, anchors 0 to 1 with a delta of -20 give 380; anchors that coincide
    // give the delta itself.
    size_ = {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
             parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    sizeKnown_ = true;
  }
  return size_;
}

void Node::SetSize(Vec2 size) {
  Vec2 parentSize, parentPivot;
  ParentRect(parentSize, parentPivot);
  // Solves the formula in Size() for the delta: 250 wide under a 400 wide parent with anchors 0.25
  // to 0.75 needs 250 - 200 = 50. Along stretched anchors the result still follows later changes
  // of the parent's size.
  SetSizeDelta({size.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                size.y - parentSize.y * (anchorMax_.y - anchorMin_.y)});
}

Vec2 Node::AnchorReference() const {
  if (!anchorRefKnown_) {
    Vec2 parentSize, parentPivot;
    ParentRect(parentSize, parentPivot);
    // The parent's lower-left corner relative to its pivot. A parent 400 wide with pivot 0.5
    // starts at -200, so both anchors at 1 put the reference at 200.
    Vec2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    anchorRef_ = {parentMin.x + parentSize.x * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
                  parentMin.y + parentSize.y * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    anchorRefKnown_ = true;
  }
  return anchorRef_;
}

Vec3 Node::LocalPosition() const {
  const Vec2 anchorRef = AnchorReference();
  return {anchorRef.x + anchoredPosition_.x, anchorRef.y + anchoredPosition_.y, localZ_};
}

void Node::SetLocalPosition(Vec3 position) {
  Vec3 current = LocalPosition();
  localZ_ = position.z;
  // Shifts the anchored position by the difference, which leaves the anchors alone. With the
  // reference at 200 and an anchored x of -30 the local x is 170; asking for 100 gives -30 - 70 =
  // -100.
  SetAnchoredPosition(anchoredPosition_ + Vec2{position.x - current.x, position.y - current.y});
}

void Node::SetLocalScale(Vec3 scale) {
  if (scale == localScale_) return;
  localScale_ = scale;
  ForgetPlacement();
}

void Node::SetLocalRotation(float degrees) {
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  ForgetPlacement();
}

Affine Node::LocalToParent() const {
  Vec3 p = LocalPosition();
  // Most nodes never turn: no trigonometry for them.
  if (localRotation_ == 0) return {localScale_.x, 0, 0, localScale_.y, p.x, p.y};
  return Affine::Trs({p.x, p.y}, localRotation_, {localScale_.x, localScale_.y});
}

Affine Node::LocalToWorld() const {
  Affine m = LocalToParent();
  // Each ancestor is multiplied on the left, so a point passes through the node's own transform
  // first and the outermost last.
  for (const Node* n = parent_; n && !n->rootScene_; n = n->parent_) m = n->LocalToParent() * m;
  return m;
}

// Only x and y pass through the parents. World z is this node's own localZ_, and SetPosition
// stores it back the same way.
Vec3 Node::Position() const {
  Vec2 p = (parent_ ? parent_->LocalToWorld() : Affine{}).Apply(LocalPosition().XY());
  return {p.x, p.y, localZ_};
}

void Node::SetPosition(Vec3 worldPosition) {
  Affine toParent = parent_ ? parent_->WorldToLocal() : Affine{};
  Vec2 local = toParent.Apply(worldPosition.XY());
  SetLocalPosition({local.x, local.y, worldPosition.z});
}

Vec3 Node::LossyScale() const {
  Vec3 s = localScale_;
  for (const Node* n = parent_; n && !n->rootScene_; n = n->parent_)
    s = {s.x * n->localScale_.x, s.y * n->localScale_.y, s.z * n->localScale_.z};
  return s;
}

Rect Node::LocalRect() const {
  Vec2 size = Size();
  // The origin is the pivot: a size of 100 by 40 with pivot (0.5, 0) starts at (-50, 0).
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void Node::WorldCorners(Vec2 out[4]) const {
  Rect r = LocalRect();
  Affine m = LocalToWorld();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x + r.width, r.y});
}

Rect Node::SubtreeExtent() const {
  if (extentKnown_) return extent_;
  extentKnown_ = true;
  extent_ = LocalRect();
  for (auto& child : children_) {
    if (!child->activeSelf_) continue;
    const Rect box = child->PlacedExtent();
    // Has to come before the min and max below: std::min and std::max return their first argument
    // when the second is NaN, so a broken box would vanish silently. Children after the break stay
    // uncomputed, which is harmless while the result already means anywhere.
    if (!IsFinite(box) || !IsFinite(extent_)) {
      extent_ = {NAN, NAN, NAN, NAN};  // anywhere: a broken placement below must not hide the rest
      break;
    }
    // Joins edges, not widths: x -50 with width 100 and a child box at 40 with width 30 span -50
    // to 70, giving width 120.
    const Vec2 lo{std::min(extent_.x, box.x), std::min(extent_.y, box.y)};
    const Vec2 hi{std::max(extent_.x + extent_.width, box.x + box.width),
                  std::max(extent_.y + extent_.height, box.y + box.height)};
    extent_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  if (!IsFinite(extent_)) extent_ = {NAN, NAN, NAN, NAN};
  return extent_;
}

// Cached apart from the extent so that, when one child moves, the parent's new union can reuse the
// boxes of the others.
Rect Node::PlacedExtent() const {
  if (!placedKnown_) {
    placedExtent_ = BoundingBox(SubtreeExtent(), LocalToParent());
    placedKnown_ = true;
  }
  return placedExtent_;
}

// ---------------------------------------------------------------- components

Component* Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  raw->indexInNode_ = int(components_.size());
  components_.push_back(std::move(component));
  // Outside an active scene the component is only stored; WakeSubtree calls its Awake when the
  // node becomes active there.
  Scene* scene = activeInHierarchy_ ? GetScene() : nullptr;
  if (scene) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have switched the node off, or off and on again, in which case WakeSubtree has
    // already called OnEnable. `raw` stays valid even if Awake adds components, since the vector
    // holds pointers.
    if (raw->enabled_ && ActiveInHierarchy() && !raw->enabledCalled_) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
    if (activeInHierarchy_) scene->frameLists_.List(*raw);
  }
  return raw;
}

void Node::Destroy() {
  if (destroyPending_) return;
  if (Scene* scene = GetScene()) {
    destroyPending_ = true;
    scene->MarkForDestroy(this);
    return;
  }
  // The returned owner is dropped here, which deletes this node, so nothing may touch its members
  // afterwards. A detached top node has no parent to release it and is left to whoever holds it.
  if (parent_) DetachFromParent();  // a detached subtree goes at once; its owner is the caller
}

// ---------------------------------------------------------------- instantiate

namespace {

// Fills `map` with original and copy pairs and `copied` with the new components. The copy has no
// scene while it is built, so SetActive and AttachComponent run no lifecycle callbacks.
std::unique_ptr<Node> CopyTree(const Node& original, std::unordered_map<const Node*, Node*>& map,
                               std::vector<Component*>& copied) {
  auto copy = std::make_unique<Node>(original.Name());
  map[&original] = copy.get();
  copy->SetActive(original.ActiveSelf());
  copy->SetAnchors(original.AnchorMin(), original.AnchorMax());
  copy->SetPivot(original.Pivot());
  copy->SetAnchoredPosition(original.AnchoredPosition());
  copy->SetSizeDelta(original.SizeDelta());
  copy->SetLocalScale(original.LocalScale());
  copy->SetLocalRotation(original.LocalRotation());
  for (auto& component : original.Components()) {
    copied.push_back(copy->AttachComponent(component->Clone()));
  }
  for (auto& child : original.Children()) {
    Node* raw = CopyTree(*child, map, copied).release();
    copy->AddChild(std::unique_ptr<Node>(raw));
  }
  return copy;
}

}  // namespace

std::unique_ptr<Node> InstantiateDetached(const Node& original) {
  std::unordered_map<const Node*, Node*> map;
  std::vector<Component*> copied;
  auto copy = CopyTree(original, map, copied);
  copy->localZ_ = original.localZ_;
  // Nodes outside the copied subtree, and null, are not in the map and come back unchanged, so
  // references to them stay shared with the original.
  NodeRemap remap = [&map](Node* n) -> Node* {
    auto it = map.find(n);
    return it == map.end() ? n : it->second;
  };
  // Runs once the whole tree is copied, because a component may refer to a node that comes later
  // in the walk and had no copy yet.
  for (Component* c : copied) c->RemapReferences(remap);
  return copy;
}

Node* Instantiate(const Node& original, Node* parent) {
  if (!parent) {
    LogError("Instantiate of '{}' without a parent", original.Name());
    return nullptr;
  }
  // References are already remapped when AddChild wakes the copy, so Awake sees the copy's own
  // nodes and not the original's.
  return parent->AddChild(InstantiateDetached(original));
}

}  // namespace platform
