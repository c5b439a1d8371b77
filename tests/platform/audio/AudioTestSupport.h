#pragma once
// Installs a HeadlessAudio as the engine's audio service for one test and restores the previous
// services afterwards.

#include "platform/core/Services.h"
#include "platform/headless/HeadlessAudio.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::testing {

class InstalledHeadlessAudio {
 public:
  InstalledHeadlessAudio() {
    Services services = InstalledServices();
    services.audio = &audio;
    previous = InstallServices(services);
  }
  InstalledHeadlessAudio(const InstalledHeadlessAudio&) = delete;
  InstalledHeadlessAudio& operator=(const InstalledHeadlessAudio&) = delete;
  ~InstalledHeadlessAudio() { InstallServices(previous); }

  // Registers `name` as `samples` samples of silence at 1000 Hz, i.e. samples / 1000 seconds.
  ClipId Register(std::string_view name, int samples) {
    return audio.RegisterClip(name, std::vector<std::int16_t>(size_t(samples), 0), 1000);
  }

  HeadlessAudio audio;

 private:
  Services previous;
};

}  // namespace platform::testing
