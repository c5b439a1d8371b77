#pragma once
// A running engine for tests: the real assets and scene loader on headless backends, a memory
// preferences store, a hand-moved wall clock and the scripted fake ad SDK. Frames are stepped by
// hand with a chosen frame time; the driver presses, drags and reads nodes by path.
//
// Restart() closes the engine and opens a new one on the same store, wall clock and data folder,
// as a player quitting and starting again.

#include "platform/ads/FakeAdSdk.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/time/WallClock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace harness {

struct HarnessOptions {
  // Fills the engine's registries before a scene loads (the game's registration, or a test's).
  std::function<void(platform::Engine&)> registerContent;
  double wallStart = 1767225600.0;  // 2026-01-01 00:00:00 UTC
  std::uint32_t seed = 1;
  float frameSeconds = 1.0f / 60.0f;
  // Empty: the harness makes a fresh temporary data folder and removes it at the end.
  std::filesystem::path dataFolder;
  // Another store than the harness's memory one (a file store, for tests of the disk); the test
  // owns it and keeps it alive across restarts.
  platform::PrefsStore* prefs = nullptr;
  // Another ad SDK than the scripted fake (the real local network, for thread tests).
  std::function<std::unique_ptr<platform::AdSdk>()> makeAds;
};

// Options that register the game's own content (every scene of assets/ loads with them).
HarnessOptions GameOptions();

class EngineHarness {
 public:
  explicit EngineHarness(HarnessOptions options = {});
  ~EngineHarness();

  // Loads assets/scenes/<name>.json as the active scene; false (errors logged) on failure.
  bool LoadScene(const std::string& name);
  void Restart();

  platform::Engine& Engine() { return *engine_; }
  platform::Driver& Drive() { return *driver_; }
  platform::MemoryPrefsStore& Prefs() { return prefs_; }
  platform::ManualWallClock& Wall() { return wall_; }
  platform::HeadlessAudio& Audio() { return *audio_; }
  platform::HeadlessHaptics& Haptics() { return *haptics_; }
  // The display, to send the game to the background and back.
  platform::HeadlessDisplay& Display() { return *display_; }
  // The scripted fake; only when no other SDK was asked for.
  platform::FakeAdSdk& Ads() { return *ads_; }
  platform::AdSdk& AdNetwork() { return Engine().GetAds(); }
  const std::filesystem::path& DataFolder() const { return dataFolder_; }

  void Step(int frames = 1);
  void Wait(double seconds) { driver_->Wait(seconds); }

  // Node lookups by path from a scene root; a missing node fails the test (and yields null).
  platform::Node* Find(std::string_view path) const;
  void Tap(std::string_view path);
  void Swipe(std::string_view path, platform::Vec2 delta, int steps = 10);
  // The drawn text, active-in-hierarchy flag and fill amount at a path ("" / false / -1 when the
  // node or its component is missing, with a test failure).
  std::string TextAt(std::string_view path) const;
  bool ActiveAt(std::string_view path) const;
  float FillAt(std::string_view path) const;

 private:
  void Open();

  HarnessOptions options_;
  platform::MemoryPrefsStore prefs_;
  platform::ManualWallClock wall_;
  std::filesystem::path dataFolder_;
  bool ownsDataFolder_ = false;
  std::string sceneName_;
  // Owned by the engine; valid while it runs.
  platform::HeadlessAudio* audio_ = nullptr;
  platform::HeadlessHaptics* haptics_ = nullptr;
  platform::HeadlessDisplay* display_ = nullptr;
  platform::FakeAdSdk* ads_ = nullptr;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::Driver> driver_;
};

}  // namespace harness
