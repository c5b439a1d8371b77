#pragma once
// Haptics through a game controller's rumble motors. Implements Haptics::PulseMedium on the
// first connected game controller; with none connected a pulse does nothing. Controllers are
// opened at the first pulse that finds one, and one unplugged since is dropped and replaced by
// the next connected one, so hot-plugging needs no event handling here. Main thread only.

#include "platform/haptics/Haptics.h"

struct _SDL_GameController;

namespace platform {

class SdlHaptics final : public Haptics {
 public:
  // Starts SDL's controller subsystem; if it cannot start, every pulse does nothing.
  // Destroy before SDL_Quit: closing the controller needs SDL alive.
  SdlHaptics();
  ~SdlHaptics() override;

  void PulseMedium() override;

 private:
  void CloseController();
  void OpenFirstController();

  bool ready_ = false;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace platform
