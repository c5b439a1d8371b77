#pragma once
// Raw input of one frame, filled by the backend (SDL events, the script runner or a test) before
// the frame runs. Pointer positions are in world (canvas) units; keys are named by their label
// ("0".."9", "a".."z", "Escape", "Space", "F12", ...).

#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PointerPhase { Down, Move, Up };

struct PointerInput {
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;
  int pointerId = 0;
};

// A turn of the mouse wheel or a touchpad's two-finger scroll over `position` (canvas units).
// `notches` counts wheel notches (a touchpad sends fractions): y > 0 away from the player (the
// list moves down, towards its start), x > 0 to the right.
struct ScrollInput {
  Vec2 position;
  Vec2 notches;
};

class Input {
 public:
  // Backends queue events; the engine hands them to the event system at the start of the frame.
  void QueuePointer(PointerInput event) { pointerQueue_.push_back(event); }
  void QueueKeyDown(std::string key) { keysQueued_.push_back(std::move(key)); }
  void QueueScroll(ScrollInput scroll) { scrollQueue_.push_back(scroll); }

  // Moves queued input into the current frame (called once per frame by the engine).
  void BeginFrame();

  // True during the frame in which the key went down.
  bool GetKeyDown(std::string_view key) const;
  const std::vector<PointerInput>& PointerEvents() const { return pointerFrame_; }
  const std::vector<ScrollInput>& Scrolls() const { return scrollFrame_; }
  // Last known pointer position and whether a pointer is held.
  Vec2 PointerPosition() const { return pointerPosition_; }
  bool PointerHeld() const { return pointerHeld_; }

 private:
  std::vector<PointerInput> pointerQueue_, pointerFrame_;
  std::vector<ScrollInput> scrollQueue_, scrollFrame_;
  std::vector<std::string> keysQueued_, keysFrame_;
  Vec2 pointerPosition_;
  bool pointerHeld_ = false;
};

}  // namespace platform
