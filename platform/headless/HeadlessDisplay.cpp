/*
 * Answers a screenshot request with a logged error and false, as there are no frames to save.
 */
#include "platform/headless/HeadlessDisplay.h"

#include "platform/core/Log.h"

namespace platform {

bool HeadlessDisplay::SaveScreenshot(const std::string& path) {
  LogError("screenshot {} not written: the headless runner draws no frames (run with a window or under xvfb-run)",
           path);
  return false;
}

}  // namespace platform
