/*
 * Turns input queued between frames into one readable batch when BeginFrame runs.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace platform {

void Input::BeginFrame() {
  pointerFrame_.swap(pointerQueue_);
  pointerQueue_.clear();
  keysFrame_.swap(keysQueued_);
  keysQueued_.clear();
  scrollFrame_.swap(scrollQueue_);
  scrollQueue_.clear();
  // Applied in queue order, so a Down and Up within one frame leave pointerHeld_ false, though
  // both events stay readable.
  for (const auto& e : pointerFrame_) {
    pointerPosition_ = e.position;
    if (e.phase == PointerPhase::Down) pointerHeld_ = true;
    if (e.phase == PointerPhase::Up) pointerHeld_ = false;
  }
}

bool Input::GetKeyDown(std::string_view key) const {
  return std::find(keysFrame_.begin(), keysFrame_.end(), key) != keysFrame_.end();
}

}  // namespace platform
