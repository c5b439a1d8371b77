#pragma once
// A place frames are shown: a window (SDL) or nothing (headless). The engine asks it for the
// frame's input and hands it the frame's draw list.

#include "platform/core/Math.h"

#include <string>

namespace platform {

struct DrawList;
class Input;

class Display {
 public:
  virtual ~Display() = default;
  // Moves pending window events into `input`; false when the player asked to quit.
  virtual bool PollEvents(Input& input) = 0;
  // Draws and shows the frame.
  virtual void Present(const DrawList& frame) = 0;
  // Makes ready, without showing anything, what drawing `frame` needs (art rasterised at the sizes
  // it is drawn at), spending about `budgetSeconds`; true once nothing of it is left to make.
  virtual bool Prepare(const DrawList& frame, double budgetSeconds) {
    (void)frame, (void)budgetSeconds;
    return true;
  }
  // Writes the last presented frame as PNG; false (with a logged reason) on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // The canvas area shown, in canvas units (fixed 9:16 here; letterboxing is the backend's).
  virtual Vec2 CanvasSize() const = 0;
  // True for a real window (frames are paced in real time).
  virtual bool IsInteractive() const = 0;
  // True while nobody can see the game (a minimised or hidden window): the engine then runs no
  // game time and holds the sound, as a phone holds an app in the background.
  virtual bool IsInBackground() const { return false; }
};

}  // namespace platform
