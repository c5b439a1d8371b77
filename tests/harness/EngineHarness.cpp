/*
 * Builds an engine on headless backends and passes a test's actions to it through a driver,
 * turning failed lookups into test failures. Open() gives each engine new backends, with thin
 * views in place of the harness's own store and clock, so Restart() can destroy one engine and
 * start another on the same data. The raw backend pointers are taken before ownership moves to the
 * engine and are renewed by each Open().
 */
#include "tests/harness/EngineHarness.h"

#include "app/GameContent.h"
#include "platform/files/StorageNotices.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>

namespace harness {
namespace {

// The harness keeps the store and the clock across restarts; the engine gets views of them.
class SharedPrefs final : public platform::PrefsStore {
 public:
  explicit SharedPrefs(platform::PrefsStore& store) : store_(store) {}
  int GetInt(std::string_view key, int fallback) const override { return store_.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) const override { return store_.GetFloat(key, fallback); }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return store_.GetString(key, fallback);
  }
  void SetInt(std::string_view key, int value) override { store_.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { store_.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { store_.SetString(key, value); }
  bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  const platform::PrefsValue* Find(std::string_view key) const override { return store_.Find(key); }
  const platform::PrefsTable::Map& Entries() const override { return store_.Entries(); }
  void DeleteKey(std::string_view key) override { store_.DeleteKey(key); }
  void DeleteAll() override { store_.DeleteAll(); }
  bool IsDirty() const override { return store_.IsDirty(); }
  // The engine's listeners are on this view; the store under it tells no one.
  void Commit() override {
    // The state before and after tells a real save from the rest: a commit with nothing to write,
    // or one that leaves the store dirty, raises no event.
    const bool dirty = store_.IsDirty();
    store_.Commit();
    if (dirty && !store_.IsDirty()) RaiseCommitted();
  }
  bool IsSaving() const override { return store_.IsSaving(); }
  bool WillRetry() const override { return store_.WillRetry(); }
  void StopSaving(std::string_view reason) override { store_.StopSaving(reason); }

 private:
  platform::PrefsStore& store_;
};

// Reads through the reference on each call, so a test that moves the harness's clock moves the
// engine's time too.
class SharedClock final : public platform::WallClock {
 public:
  explicit SharedClock(const platform::WallClock& clock) : clock_(clock) {}
  double Now() const override { return clock_.Now(); }

 private:
  const platform::WallClock& clock_;
};

// The process id keeps test programs running side by side apart, and the counter keeps harnesses
// within one program apart: process 4242 gets pasture-test-4242-0, then pasture-test-4242-1.
std::filesystem::path FreshTempFolder() {
  static std::atomic<int> counter{0};
  auto folder = std::filesystem::temp_directory_path() /
                ("pasture-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Process ids are reused, so an earlier run that ended early may have left a folder of this
  // name.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Storage notices are posted process-wide; each test sees only those of its own stores.
class ForgetStorageNotices : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { platform::TakeStorageNotices(); }
};
// The value is unused; its initializer registers the listener during static initialization, so no
// test program has to. gtest takes ownership of the listener.
const bool forgetStorageNotices = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ForgetStorageNotices);
  return true;
}();

}  // namespace

HarnessOptions GameOptions() {
  HarnessOptions options;
  options.registerContent = RegisterGameContent;
  return options;
}

EngineHarness::EngineHarness(HarnessOptions options) : options_(std::move(options)), wall_(options_.wallStart) {
  dataFolder_ = options_.dataFolder;
  if (dataFolder_.empty()) {
    dataFolder_ = FreshTempFolder();
    ownsDataFolder_ = true;
  }
  Open();
}

EngineHarness::~EngineHarness() {
  // The driver refers to the engine and goes first. The engine must be gone before its data folder
  // is removed.
  driver_.reset();
  engine_.reset();
  if (ownsDataFolder_) {
    // The overload with an error code reports a failed cleanup instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }
}

void EngineHarness::Open() {
  platform::EngineBackends backends;
  auto display = std::make_unique<platform::HeadlessDisplay>();
  display_ = display.get();
  backends.display = std::move(display);
  // With a store from the options, Prefs() still returns the harness's memory store, which this
  // engine then does not use.
  backends.prefs = std::make_unique<SharedPrefs>(options_.prefs ? *options_.prefs : prefs_);
  backends.wallClock = std::make_unique<SharedClock>(wall_);
  auto audio = std::make_unique<platform::HeadlessAudio>();
  auto haptics = std::make_unique<platform::HeadlessHaptics>();
  audio_ = audio.get();
  haptics_ = haptics.get();
  backends.audio = std::move(audio);
  backends.haptics = std::move(haptics);
  // Called again on every restart, so each engine gets its own SDK. ads_ stays null here, and
  // Ads() must not be used.
  if (options_.makeAds) {
    ads_ = nullptr;
    backends.ads = options_.makeAds();
  } else {
    auto ads = std::make_unique<platform::FakeAdSdk>();
    ads_ = ads.get();
    backends.ads = std::move(ads);
  }
  backends.dataFolder = dataFolder_;
  backends.seed = options_.seed;
  engine_ = std::make_unique<platform::Engine>(std::move(backends));
  driver_ = std::make_unique<platform::Driver>(*engine_, options_.frameSeconds);
  if (options_.registerContent) options_.registerContent(*engine_);
}

// The name is kept even if the load fails, and scene changes made by the game are not recorded:
// after "Loading" has moved on to "Game", Restart() loads "Loading" again.
bool EngineHarness::LoadScene(const std::string& name) {
  sceneName_ = name;
  return engine_->LoadScene(name);
}

// The old engine is closed before the new one opens on the same store and folder. References a
// test took from the old engine or its backends are invalid afterwards.
void EngineHarness::Restart() {
  driver_.reset();
  engine_.reset();
  Open();
  if (!sceneName_.empty()) engine_->LoadScene(sceneName_);
}

void EngineHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) driver_->Step();
}

platform::Node* EngineHarness::Find(std::string_view path) const {
  platform::Node* node = driver_->Find(path);
  if (!node) ADD_FAILURE() << "no node at " << path;
  return node;
}

void EngineHarness::Tap(std::string_view path) {
  if (platform::Node* node = Find(path)) driver_->Tap(*node);
}

void EngineHarness::Swipe(std::string_view path, platform::Vec2 delta, int steps) {
  if (platform::Node* node = Find(path)) driver_->Swipe(*node, delta, steps);
}

std::string EngineHarness::TextAt(std::string_view path) const {
  platform::Node* node = Find(path);
  if (!node) return "";
  std::optional<std::string> text = platform::DisplayedText(*node);
  if (!text) ADD_FAILURE() << "no text at " << path;
  return text.value_or("");
}

// A missing node also fails the test, so expecting false here proves that the node exists and is
// inactive.
bool EngineHarness::ActiveAt(std::string_view path) const {
  platform::Node* node = Find(path);
  return node && node->ActiveInHierarchy();
}

float EngineHarness::FillAt(std::string_view path) const {
  platform::Node* node = Find(path);
  if (!node) return -1;
  std::optional<float> fill = platform::FillAmount(*node);
  if (!fill) ADD_FAILURE() << "no image at " << path;
  return fill.value_or(-1);
}

}  // namespace harness
