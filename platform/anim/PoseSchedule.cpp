#include "platform/anim/PoseSchedule.h"

#include "platform/anim/Animator.h"

namespace platform {

void PoseSchedule::Defer(Animator& animator) {
  if (animator.ticket_.schedule == this) return;
  animator.ticket_ = {this, pending_.size()};
  pending_.push_back(&animator);
}

void PoseSchedule::Drop(Animator& animator) {
  if (animator.ticket_.schedule != this) return;
  // The last one takes its place: the list stays as long as the poses due.
  const std::size_t slot = animator.ticket_.slot;
  pending_[slot] = pending_.back();
  pending_[slot]->ticket_.slot = slot;
  pending_.pop_back();
  animator.ticket_ = {};
}

void PoseSchedule::Flush() {
  // Writing a pose never defers another, so the list does not grow under the loop. A written
  // animator that sleeps with its clips playing is woken to defer its next pose.
  for (Animator* animator : pending_) {
    animator->ticket_ = {};
    animator->WritePose();
    animator->SetFrameIdle(false);
  }
  pending_.clear();
}

}  // namespace platform
