#pragma once
// The desktop's clipboard through SDL (needs SDL's video, which the window brings up).

#include "platform/input/Clipboard.h"

namespace platform {

class SdlClipboard final : public Clipboard {
 public:
  bool SetText(const std::string& text) override;
  void RequestText(std::function<void(std::optional<std::string>)> done) override;
};

}  // namespace platform
