#pragma once
// The clipboard for text. The window (SDL) and the browser page install theirs; while none is
// installed (headless runs, tests) a clipboard of this process serves, so a script can copy and
// paste through it. Main thread.

#include <functional>
#include <optional>
#include <string>

namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the system refused the text.
  virtual bool SetText(const std::string& text) = 0;
  // Calls `done` with the clipboard's text (nullopt: none, or the player declined), now or later
  // (a browser asks the player first); never after the clipboard is uninstalled.
  virtual void RequestText(std::function<void(std::optional<std::string>)> done) = 0;
};

// The installed clipboard, else the process's own.
Clipboard& SystemClipboard();
// Installs `clipboard` (not owned); null goes back to the process's own.
void InstallClipboard(Clipboard* clipboard);

}  // namespace platform
