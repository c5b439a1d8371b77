/*
 * Adds one to the pulse tally that tests read and reset.
 */
#include "platform/headless/HeadlessHaptics.h"

namespace platform {

void HeadlessHaptics::PulseMedium() { ++pulseCount_; }

}  // namespace platform
