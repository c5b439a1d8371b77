#pragma once
// Haptics backend with no motor: it counts the pulses asked for, for tests.

#include "platform/haptics/Haptics.h"

namespace platform {

class HeadlessHaptics final : public Haptics {
 public:
  void PulseMedium() override;

  int PulseCount() const { return pulseCount_; }
  void ResetCount() { pulseCount_ = 0; }

 private:
  int pulseCount_ = 0;
};

}  // namespace platform
