#include "app/Session.h"

#include "app/GameContent.h"
#include "app/InstalledContent.h"
#include "app/ScriptRunner.h"
#include "app/WindowState.h"
#include "backup/FarmBackups.h"
#include "backup/RestartRequest.h"
#include "core/GameManager.h"
#include "farm/CowManager.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/DataFolderLock.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/input/Clipboard.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/render/Display.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/time/WallClock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

constexpr float HeadlessFrameSeconds = 1.0f / 60.0f;
// The promise of the README: a kill loses at most this much of the player's time. It is counted
// on the wall clock, so a headless run, stepping hundreds of game seconds a real second, commits
// a few times a real second rather than hundreds. Currencies change every frame; committing each
// frame would write the file sixty times a second.
constexpr float PrefsCommitIntervalSeconds = 0.25f;
// A window frame longer than this (a stall, a debugger stop) counts as this much game time.
constexpr float MaxWindowFrameSeconds = 0.1f;

std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch a lock-free atomic");

void RequestStop(int signal) {
  stopSignal = signal;
}

// Before the game reads the store: a farm the player chose to open replaces it, and every start
// keeps a copy of the farm it starts on (none of an empty store: a first start, or a file that
// could not be read, must not push a real farm out of the kept copies).
void OpenSavedFarm(platform::PrefsStore& prefs, const std::filesystem::path& dataDir, double now) {
  const auto seconds = std::int64_t(std::llround(now));
  FarmBackups::OpenPending(prefs, dataDir, seconds);
  if (!prefs.Entries().empty()) FarmBackups::Keep(dataDir, FarmBackups::Snapshot(prefs, dataDir, seconds));
}

}  // namespace

std::unique_ptr<Session> Session::Open(const Options& options, double wallOffsetSeconds, std::string& error) {
  auto session = std::unique_ptr<Session>(new Session());
  session->options_ = options;

  platform::EngineBackends backends;
  backends.seed = options.seed;
  backends.commitIntervalSeconds = options.commitIntervalSeconds.value_or(PrefsCommitIntervalSeconds);
  backends.posesEveryFrame = options.posesEveryFrame;
  CowManager::cowsSleep = !options.cowsEveryFrame;
  std::optional<std::filesystem::path> dataDir = platform::EnsureDataFolder(options.dataDir);
  if (options.headless) {
    backends.display = std::make_unique<platform::HeadlessDisplay>();
    backends.audio = std::make_unique<platform::HeadlessAudio>();
    backends.haptics = std::make_unique<platform::HeadlessHaptics>();
  } else {
    platform::SdlDisplayOptions displayOptions;
    displayOptions.fitScreen = true;
    if (dataDir) {
      session->windowStateFile_ = *dataDir / WindowStateFileName;
      displayOptions.placement = ReadWindowState(session->windowStateFile_);
    }
    auto display = platform::SdlDisplay::Create(displayOptions, error);
    if (!display) return nullptr;
    session->window_ = display.get();
    session->clipboard_ = std::make_unique<platform::SdlClipboard>();
    platform::InstallClipboard(session->clipboard_.get());
    backends.display = std::move(display);
    backends.audio = std::make_unique<platform::SdlAudio>();
    backends.haptics = std::make_unique<platform::SdlHaptics>();
  }

  if (options.steppedWallClockStart) {
    backends.wallClock =
        std::make_unique<platform::SteppedWallClock>(*options.steppedWallClockStart + wallOffsetSeconds);
  } else {
    auto wall = std::make_unique<platform::SystemWallClock>();
    wall->Offset(wallOffsetSeconds);
    session->wall_ = wall.get();
    backends.wallClock = std::move(wall);
  }

  platform::AdSettings adSettings;
  if (dataDir) {
    backends.dataFolder = *dataDir;
    backends.prefs = std::make_unique<platform::SqlitePrefsStore>(*dataDir);
    OpenSavedFarm(*backends.prefs, *dataDir, backends.wallClock->Now());
    adSettings = platform::ReadAdSettingsFile(*dataDir / platform::AdSettingsFileName);
  } else {
    platform::LogWarning("no data folder: progress of this run will not be kept");
    backends.prefs = std::make_unique<platform::MemoryPrefsStore>();
  }
  platform::ParseAdOptions(options.adArgs, adSettings.network);
  // Headless and script runs step simulated frames: the network then counts its latency in the
  // frames handed to it, on the main loop, so a seeded run plays out the same every time.
  const bool simulatedFrames = options.headless || !options.scriptPath.empty();
  backends.ads = std::make_unique<platform::LocalAdNetwork>(
      adSettings, simulatedFrames ? platform::LocalAdNetwork::EventThread::MainLoop
                                  : platform::LocalAdNetwork::DefaultEventThread);

  session->engine_ = std::make_unique<platform::Engine>(std::move(backends));
  GameManager::devKeysEnabled = options.devKeys;
  RegisterGameContent(*session->engine_);
  std::string scene = options.startScene.empty() ? StartSceneName() : options.startScene;
  if (!session->engine_->LoadScene(scene)) {
    error = "the scene '" + scene + "' could not be loaded (see the log above)";
    return nullptr;
  }
  return session;
}

Session::~Session() {
  if (clipboard_) platform::InstallClipboard(nullptr);
  if (window_ && !windowStateFile_.empty()) WriteWindowState(windowStateFile_, window_->Placement());
}

float Session::FrameSeconds() const {
  return HeadlessFrameSeconds;
}

namespace {

bool WriteScreenshot(Session& session, const std::string& path) {
  session.GetEngine().Render();
  if (!session.GetEngine().GetDisplay().SaveScreenshot(path)) {
    std::fprintf(stderr, "pasture: could not write the screenshot '%s'\n", path.c_str());
    return false;
  }
  return true;
}

// A farm to open waits in the data folder: this session closes (committing the store) and a new
// one opens it. False (reported) when the new one cannot start.
bool RestartIfAsked(std::unique_ptr<Session>& session) {
  if (!RestartRequest::Take()) return true;
  const Options options = session->GetOptions();
  session.reset();
  std::string error;
  session = Session::Open(options, 0, error);
  if (!session) std::fprintf(stderr, "pasture: %s\n", error.c_str());
  return session != nullptr;
}

// Headless: fixed 1/60 s frames as fast as the CPU allows.
int RunHeadless(std::unique_ptr<Session>& session) {
  const Options options = session->GetOptions();
  double ran = 0;
  while (!StopRequested() && (!options.seconds || ran < *options.seconds)) {
    if (!session->GetEngine().Frame(HeadlessFrameSeconds)) break;
    ran += HeadlessFrameSeconds;
    if (!RestartIfAsked(session)) return 2;
  }
  std::printf("%s\n", SummaryLine(session->GetEngine(), ran).c_str());
  return 0;
}

// Window: frames paced by the real clock; the display's vsync (or a short sleep) keeps it near
// the screen's rate.
int RunWindow(std::unique_ptr<Session>& session) {
  const Options options = session->GetOptions();
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double ran = 0;
  while (!StopRequested() && (!options.seconds || ran < *options.seconds)) {
    auto now = Clock::now();
    float seconds = std::min(MaxWindowFrameSeconds, std::chrono::duration<float>(now - last).count());
    last = now;
    if (!session->GetEngine().Frame(seconds)) break;
    ran += seconds;
    if (!RestartIfAsked(session)) return 2;
    auto spent = Clock::now() - now;
    if (spent < std::chrono::milliseconds(15))
      std::this_thread::sleep_for(std::chrono::milliseconds(15) - spent);
  }
  if (!options.screenshotPath.empty() && !WriteScreenshot(*session, options.screenshotPath)) return 1;
  return 0;
}

}  // namespace

bool UseContentFolder(const Options& options, std::string& error) {
  if (!options.assetsDir.empty()) {
    platform::SetAssetsDir(options.assetsDir);
  } else if (std::filesystem::path installed = InstalledAssetsDir(ExecutablePath()); !installed.empty()) {
    platform::SetAssetsDir(installed.string());
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(platform::AssetPath("scenes"), ec)) {
    error =
        "no game content at '" + platform::AssetsDir() + "' (expected a scenes/ folder there; see --assets)";
    return false;
  }
  platform::LogInfo("content from {}", platform::AssetsDir());
  return true;
}

bool StopRequested() {
  return stopSignal != 0;
}
int StopSignal() {
  return stopSignal;
}

int Run(const Options& options) {
  std::string error;
  if (!UseContentFolder(options, error)) {
    std::fprintf(stderr, "pasture: %s\n", error.c_str());
    return 2;
  }
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  // Held for the whole run, script restarts included: a second game on the folder would write
  // over this one's progress (and this one over its).
  // A folder that cannot be made is the session's to report.
  std::unique_ptr<platform::DataFolderLock> lock;
  std::error_code ignored;
  const std::optional<std::filesystem::path> folder = platform::DataFolderPath(options.dataDir);
  if (folder) std::filesystem::create_directories(*folder, ignored);
  if (folder && std::filesystem::is_directory(*folder, ignored)) {
    lock = platform::DataFolderLock::Acquire(*folder, error);
    if (!lock) {
      std::fprintf(stderr, "pasture: %s\n", error.c_str());
      return 2;
    }
  }

  if (!options.scriptPath.empty()) return RunScriptFile(options);

  std::unique_ptr<Session> session = Session::Open(options, 0, error);
  if (!session) {
    std::fprintf(stderr, "pasture: %s\n", error.c_str());
    return 2;
  }
  return options.headless ? RunHeadless(session) : RunWindow(session);
}
