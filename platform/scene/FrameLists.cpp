#include "platform/scene/FrameLists.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform {
namespace {

constexpr FramePhase Phases[] = {FramePhase::FixedUpdate, FramePhase::Update, FramePhase::LateUpdate};

std::uint8_t Bit(FramePhase phase) { return std::uint8_t(1u << unsigned(phase)); }

}  // namespace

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

void FrameLists::Insert(std::vector<Component*>& list, Component* component) {
  list.insert(std::upper_bound(list.begin(), list.end(), component, Before), component);
}

void FrameLists::Erase(std::vector<Component*>& list, Component* component) {
  auto it = std::lower_bound(list.begin(), list.end(), component, Before);
  if (it == list.end() || *it != component) it = std::find(list.begin(), list.end(), component);
  if (it != list.end()) list.erase(it);
}

void FrameLists::List(Component& component) {
  if (component.listed_) return;
  component.listed_ = true;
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
  if (component.awaitingStart_) {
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

void FrameLists::Snapshot(FramePhase phase, std::vector<Component*>& out) const {
  const std::vector<Component*>& list = phases_[int(phase)];
  out.assign(list.begin(), list.end());
}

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

void FrameLists::Clear() {
  for (auto& list : phases_) list.clear();
  pendingStart_.clear();
}

}  // namespace platform
