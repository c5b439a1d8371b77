/*
 * Keeps one list of components per frame phase in tree order, edited in place as components are
 * listed and unlisted. Before defines the order that Insert and Erase search by, and both call
 * KeepForPass ahead of a change so that a running pass keeps its old contents. Each listed
 * component also holds a slot in the shared idle flags, handed back for reuse when it is unlisted.
 */
#include "platform/scene/FrameLists.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform {
namespace {

constexpr FramePhase Phases[] = {FramePhase::FixedUpdate, FramePhase::Update, FramePhase::LateUpdate};

// Gives 1, 2 and 4 for the three phases, so an unusedPhases_ of 5 leaves a component in the Update
// list only.
std::uint8_t Bit(FramePhase phase) { return std::uint8_t(1u << unsigned(phase)); }

}  // namespace

// Lifts the deeper node to the other's depth, then climbs both until they share a parent, where
// sibling order decides. A component compared with itself gives false, as the standard searches
// and sort require.
bool FrameLists::Before(const Component* a, const Component* b) {
  const Node* x = a->GetNode();
  const Node* y = b->GetNode();
  if (x == y) return a->indexInNode_ < b->indexInNode_;
  int dx = x->Depth(), dy = y->Depth();
  // An ancestor comes before everything below it.
  for (; dx > dy; --dx) {
    x = x->Parent();
    if (x == y) return false;
  }
  for (; dy > dx; --dy) {
    y = y->Parent();
    if (y == x) return true;
  }
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  return x->SiblingIndex() < y->SiblingIndex();
}

// Copies at most once per pass, and only for the list being passed over.
void FrameLists::KeepForPass(const std::vector<Entry>& list) {
  if (!passing_ || passCopied_ || &list != &phases_[int(passPhase_)]) return;
  passCopy_.assign(list.begin(), list.end());
  passCopied_ = true;
}

void FrameLists::BeginPass(FramePhase phase) {
  passing_ = true;
  passCopied_ = false;
  passPhase_ = phase;
}

void FrameLists::Insert(std::vector<Entry>& list, Component* component) {
  KeepForPass(list);
  auto at = std::upper_bound(list.begin(), list.end(), component,
                             [](const Component* c, const Entry& e) { return Before(c, e.component); });
  list.insert(at, Entry{component, component->frameSlot_});
}

void FrameLists::Erase(std::vector<Entry>& list, Component* component) {
  auto at = std::lower_bound(list.begin(), list.end(), component,
                             [](const Entry& e, const Component* c) { return Before(e.component, c); });
  // The binary search finds the entry only while the list agrees with the current tree order;
  // otherwise a scan by pointer does.
  if (at == list.end() || at->component != component)
    at = std::find_if(list.begin(), list.end(), [component](const Entry& e) { return e.component == component; });
  if (at == list.end()) return;
  KeepForPass(list);
  list.erase(at);
}

void FrameLists::List(Component& component) {
  if (component.listed_) return;
  component.listed_ = true;
  if (freeSlots_.empty()) {
    component.frameSlot_ = std::uint32_t(idle_.size());
    idle_.push_back(0);
  } else {
    component.frameSlot_ = freeSlots_.back();
    freeSlots_.pop_back();
  }
  // Slot and flag are set before Insert, which copies the slot into each entry; a reused slot
  // would otherwise show its former owner's idle state.
  idle_[component.frameSlot_] = component.frameIdle_;
  component.frameLists_ = this;
  for (FramePhase phase : Phases)
    if (!(component.unusedPhases_ & Bit(phase))) Insert(PhaseList(phase), &component);
  AddPendingStart(component);
}

void FrameLists::Unlist(Component& component) {
  if (!component.listed_) return;
  component.listed_ = false;
  ++unlists_;
  for (FramePhase phase : Phases)
    if (!(component.unusedPhases_ & Bit(phase))) Erase(PhaseList(phase), &component);
  freeSlots_.push_back(component.frameSlot_);
  component.frameLists_ = nullptr;
  if (component.awaitingStart_) {
    // Left set, this flag would make AddPendingStart refuse the component when it is listed again.
    component.awaitingStart_ = false;
    auto it = std::find(pendingStart_.begin(), pendingStart_.end(), &component);
    if (it != pendingStart_.end()) pendingStart_.erase(it);
  }
}

void FrameLists::ListSubtree(const Node& node) {
  if (!node.ActiveInHierarchy()) return;
  for (const auto& component : node.Components()) List(*component);
  for (const auto& child : node.Children()) ListSubtree(*child);
}

// Unlike ListSubtree this does not test activity, so it also works on nodes already inactive;
// Unlist skips whatever is not listed.
void FrameLists::UnlistSubtree(const Node& node) {
  for (const auto& component : node.Components()) Unlist(*component);
  for (const auto& child : node.Children()) UnlistSubtree(*child);
}

void FrameLists::AddPendingStart(Component& component) {
  if (!component.listed_ || !component.awoken_ || component.started_ || component.awaitingStart_) return;
  component.awaitingStart_ = true;
  pendingStart_.push_back(&component);
}

void FrameLists::DropFromPhase(Component& component, FramePhase phase) {
  if (component.unusedPhases_ & Bit(phase)) return;
  component.unusedPhases_ |= Bit(phase);
  if (component.listed_) Erase(PhaseList(phase), &component);
}

// Components not yet started stay queued and are returned again by the next call.
void FrameLists::PendingStarts(std::vector<Component*>& out) {
  auto started = [](Component* c) {
    if (!c->started_) return false;
    c->awaitingStart_ = false;
    return true;
  };
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), started), pendingStart_.end());
  out.assign(pendingStart_.begin(), pendingStart_.end());
  std::sort(out.begin(), out.end(), Before);
}

// The idle flags stay: components still listed may set theirs until they are freed.
void FrameLists::Clear() {
  for (auto& list : phases_) {
    // A pass under way still iterates over its copy after the list is emptied.
    KeepForPass(list);
    list.clear();
  }
  pendingStart_.clear();
}

}  // namespace platform
