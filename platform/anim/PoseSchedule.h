#pragma once
// When animator poses reach their nodes. By default an animator writes its pose in its Update,
// every frame. Where frames are not drawn (headless play) the engine installs a schedule
// instead: animators only note that their pose is due (and sleep while nothing changes), and the
// schedule writes every due pose when something is about to look at the nodes (a drawn frame, a
// hit test, a press at a node's centre). Poses change nothing but transforms, which no game rule
// reads, so play runs the same either way.

#include <cstddef>
#include <vector>

namespace platform {

class Animator;

class PoseSchedule {
 public:
  PoseSchedule() = default;
  PoseSchedule(const PoseSchedule&) = delete;
  PoseSchedule& operator=(const PoseSchedule&) = delete;

  // Notes that `animator` has a pose to write; once until the next Flush.
  void Defer(Animator& animator);
  // Forgets `animator` (it is going away).
  void Drop(Animator& animator);
  // Writes every noted pose.
  void Flush();
  std::size_t Pending() const { return pending_.size(); }

 private:
  std::vector<Animator*> pending_;  // each knows its place (Animator::PoseTicket)
};

}  // namespace platform
