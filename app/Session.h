#pragma once
// One run of the game on chosen backends: the engine, its services and the start scene.
// A script's `restart` closes a session and opens a new one on the same data folder.

#include "app/Options.h"
#include "platform/engine/Engine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {
class Clipboard;
class SdlDisplay;
class SystemWallClock;
}  // namespace platform

class Session {
 public:
  // Null with `error` set when the backends or the start scene cannot be brought up.
  // `wallOffsetSeconds` shifts the wall clock the game reads (scripts move it). A window opens
  // where the player left it last time (the data folder's window state).
  static std::unique_ptr<Session> Open(const Options& options, double wallOffsetSeconds, std::string& error);
  // Keeps the window's place for the next run.
  ~Session();

  platform::Engine& GetEngine() { return *engine_; }
  // The shifted real clock; only for sessions on it (not on a stepped clock).
  platform::SystemWallClock& Wall() { return *wall_; }
  const Options& GetOptions() const { return options_; }
  // Real length of a stepped frame (headless and scripts).
  float FrameSeconds() const;

 private:
  Session() = default;
  Options options_;
  platform::SystemWallClock* wall_ = nullptr;       // owned by the engine
  platform::SdlDisplay* window_ = nullptr;          // owned by the engine; null headless
  std::filesystem::path windowStateFile_;           // empty: the window's place is not kept
  std::unique_ptr<platform::Clipboard> clipboard_;  // the window's; installed while the session runs
  std::unique_ptr<platform::Engine> engine_;
};

// Points the asset lookup at the options' content folder (or the installed one, or the build's);
// false with `error` set when no game content is there.
bool UseContentFolder(const Options& options, std::string& error);
// Runs the program as the options say; returns the process exit code. SIGINT and SIGTERM end
// any run (window, headless or script) at the next frame, with the preferences committed.
int Run(const Options& options);
// True once SIGINT or SIGTERM arrived.
bool StopRequested();
// The signal that asked to stop (SIGINT or SIGTERM); 0 while none has.
int StopSignal();
