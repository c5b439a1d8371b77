#pragma once
// A display that shows nothing: frames are not drawn, and there is no window to close.

#include "platform/render/Display.h"

namespace platform {

class HeadlessDisplay final : public Display {
 public:
  bool PollEvents(Input&) override { return true; }
  void Present(const DrawList&) override {}
  bool SaveScreenshot(const std::string& path) override;
  Vec2 CanvasSize() const override { return {1080, 1920}; }
  bool IsInteractive() const override { return false; }
  bool IsInBackground() const override { return inBackground_; }
  // Tests send the game to the background and back, as minimising a window does.
  void SetInBackground(bool inBackground) { inBackground_ = inBackground; }

 private:
  bool inBackground_ = false;
};

}  // namespace platform
