#include "platform/sdl/SdlHaptics.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace platform {
namespace {

// A medium pulse: both motors at half strength for a moment a finger still feels as one tap.
constexpr Uint16 MediumStrength = 0x8000;
constexpr Uint32 PulseMilliseconds = 40;

}  // namespace

SdlHaptics::SdlHaptics() {
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!ready_) LogWarning("haptics: game controller support unavailable ({}); no vibration", SDL_GetError());
}

SdlHaptics::~SdlHaptics() {
  CloseController();
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::CloseController() {
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
}

void SdlHaptics::OpenFirstController() {
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count && !controller_; ++i) {
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  }
  if (controller_) {
    const char* name = SDL_GameControllerName(controller_);
    LogInfo("haptics: pulses go to game controller '{}'", name ? name : "unnamed");
  }
}

void SdlHaptics::PulseMedium() {
  if (!ready_) return;
  // A controller object stays valid after its device is unplugged; it just reports detached.
  if (controller_ && !SDL_GameControllerGetAttached(controller_)) CloseController();
  if (!controller_) OpenFirstController();
  if (!controller_) return;
  if (SDL_GameControllerRumble(controller_, MediumStrength, MediumStrength, PulseMilliseconds) != 0) {
    LogOnce(LogLevel::Info, "haptics-no-rumble",
            fmt::format("haptics: the game controller cannot rumble ({})", SDL_GetError()));
  }
}

}  // namespace platform
