#include "bench/BenchDisplay.h"

#include <cstdlib>

namespace bench {

std::unique_ptr<platform::SdlDisplay> HiddenDisplay(const char* renderDriver, std::string& error) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The hint counts only while the renderer is made: unset, later windows take the default again.
  if (renderDriver) ::setenv("SDL_RENDER_DRIVER", renderDriver, 1);
  platform::SdlDisplayOptions options;
  options.hidden = true;
  options.title = "bench";
  options.vsync = false;
  auto display = platform::SdlDisplay::Create(options, error);
  if (renderDriver) ::unsetenv("SDL_RENDER_DRIVER");
  return display;
}

}  // namespace bench
