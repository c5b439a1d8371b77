#pragma once
// Touch feedback: the one pulse the game gives on a button press. Backends without a vibration
// motor do nothing. Main thread only.

namespace platform {

class Haptics {
 public:
  Haptics() = default;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;
  virtual ~Haptics() = default;

  // One short pulse of medium strength; returns at once.
  virtual void PulseMedium() = 0;
};

}  // namespace platform
