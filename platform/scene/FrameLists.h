#pragma once
// The scene's per-phase component lists, so a frame pass visits only what it runs instead of
// walking and casting over the whole tree.
//
// A component is "listed" while its node is active in the hierarchy of the scene. Listed
// components sit in each phase list (FixedUpdate, Update, LateUpdate) in tree order (depth
// first, children in order, a node's components in the order they were added) and, while
// awoken but not started, in the pending-start list. Membership follows activation, not the
// enabled flag: a pass checks IsActiveAndEnabled when it reaches a component, exactly as a walk
// over the active tree would.
//
// A phase a component does not override leaves its list the first time it runs (the base
// implementation reports it), so lists hold only the components that do something there.
//
// A component may say it is idle (Component::SetFrameIdle): it keeps its place, but passes skip it
// without touching it, reading a compact flag per listed component instead. Waking it takes effect
// at once, so a component woken by an earlier one in a pass still runs in that pass.
//
// Nodes report every change that moves components into or out of the active tree, or reorders
// them (Node.cpp); the lists never look at the tree on their own.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;
class Node;

enum class FramePhase : std::uint8_t { FixedUpdate, Update, LateUpdate };

class FrameLists {
 public:
  // What a pass visits: a component and its idle flag's place.
  struct Entry {
    Component* component;
    std::uint32_t slot;
  };

  // Lists the components of `node` and of its active descendants that are active in the hierarchy.
  void ListSubtree(const Node& node);
  // Removes every component of `node`'s subtree from the lists.
  void UnlistSubtree(const Node& node);
  void List(Component& component);
  void Unlist(Component& component);
  // A listed component has just been awoken: it waits for its Start.
  void AddPendingStart(Component& component);
  // The component ran the base implementation of `phase`: it leaves that list.
  void DropFromPhase(Component& component, FramePhase phase);

  // A pass over `phase` visits the list as it stands when the pass begins, in tree order, even
  // when components join or leave it during the pass: the first change under a pass copies the
  // list for the pass, so a pass that changes nothing copies nothing. One pass at a time.
  void BeginPass(FramePhase phase);
  void EndPass() { passing_ = false; }
  std::size_t PassSize() const { return PassList().size(); }
  const Entry& PassEntry(std::size_t i) const { return PassList()[i]; }
  // Listed components awoken but not started, in tree order; `out` is reused. Started ones
  // leave the pending list here.
  void PendingStarts(std::vector<Component*>& out);

  // Forgets everything (the scene is being torn down).
  void Clear();

  // Counts components leaving the lists. While it stands still, every component of a snapshot is
  // still listed, so still active in the hierarchy (listing follows activation), and a pass need
  // not look.
  std::uint64_t Unlists() const { return unlists_; }

  // The first entry of the pass from `i` on (up to `count`) whose component is not idle; `count`
  // when there is none. Reads only the flags: for a pass in which nothing left the lists.
  std::size_t SkipIdle(std::size_t i, std::size_t count) const {
    const Entry* entries = PassList().data();
    const std::uint8_t* idle = idle_.data();
    while (i < count && idle[entries[i].slot]) ++i;
    return i;
  }
  // The idle flag of a listed component, by its entry's slot.
  bool IsIdle(std::uint32_t slot) const { return idle_[slot] != 0; }
  void SetIdle(std::uint32_t slot, bool idle) { idle_[slot] = idle; }

  // True when `a` comes before `b` in tree order (both in the same tree).
  static bool Before(const Component* a, const Component* b);

 private:
  std::vector<Entry>& PhaseList(FramePhase phase) { return phases_[int(phase)]; }
  void Insert(std::vector<Entry>& list, Component* component);
  void Erase(std::vector<Entry>& list, Component* component);
  // `list` is about to change: a pass over it keeps visiting it as it was.
  void KeepForPass(const std::vector<Entry>& list);
  const std::vector<Entry>& PassList() const { return passCopied_ ? passCopy_ : phases_[int(passPhase_)]; }

  std::vector<Entry> phases_[3];
  std::vector<std::uint8_t> idle_;          // by slot, for listed components
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Component*> pendingStart_;  // unordered; sorted when taken
  std::uint64_t unlists_ = 0;
  bool passing_ = false;
  bool passCopied_ = false;
  FramePhase passPhase_ = FramePhase::Update;
  std::vector<Entry> passCopy_;  // reused from pass to pass
};

}  // namespace platform
