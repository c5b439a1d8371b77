/*
 * Hands out the installed clipboard, or else a process-wide one that holds a string in memory and
 * answers requests before returning.
 */
#include "platform/input/Clipboard.h"

namespace platform {
namespace {

class ProcessClipboard final : public Clipboard {
 public:
  bool SetText(const std::string& value) override {
    text = value;
    return true;
  }
  void RequestText(std::function<void(std::optional<std::string>)> done) override {
    // Empty text counts as none, so a request after SetText("") receives nullopt.
    done(text.empty() ? std::nullopt : std::optional(text));
  }

 private:
  std::string text;
};

ProcessClipboard processClipboard;
Clipboard* installed = nullptr;

}  // namespace

Clipboard& SystemClipboard() {
  return installed ? *installed : processClipboard;
}

void InstallClipboard(Clipboard* clipboard) {
  installed = clipboard;
}

}  // namespace platform
