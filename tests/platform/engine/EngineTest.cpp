/*
 * Runs the engine frame by frame and checks the order of its passes, when saved values reach the
 * store, and how scenes are loaded and replaced. A recording component, created by name from scene
 * text, writes each step it sees into a shared journal that the tests compare with an expected
 * list. Most tests step an engine through the harness; two build their own from chosen backends,
 * to read the SQLite file back or to watch what the display is asked to prepare.
 */
#include "platform/engine/Engine.h"

#include "platform/ads/FakeAdSdk.h"
#include "platform/core/Assets.h"
#include "platform/core/Services.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/render/Display.h"
#include "platform/render/DrawList.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/time/GameTime.h"
#include "platform/time/Routine.h"
#include "platform/tween/TweenManager.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

// Global because the scene loader creates the recorders, so a test has no chance to hand them a
// list. SetUp empties it between tests.
std::vector<std::string> journal;

// Writes every lifecycle step it sees, and a routine and a tween step, into the journal.
class Recorder : public ComponentOf<Recorder> {
 public:
  void Awake() override { journal.push_back("Awake"); }
  void Start() override {
    journal.push_back("Start");
    Routines().Start(Tick(), "tick", this);
    value_ = 0;
    // Both lambdas hold a bare `this`, so the tween must not outlive the component. The background
    // load test checks this by expecting an empty journal after the scene is replaced.
    Tweens().To([this] { return value_; }, [this](float v) {
      value_ = v;
      journal.push_back("Tween");
    }, 1.0f, 10.0f);
  }
  void FixedUpdate() override { journal.push_back("FixedUpdate"); }
  void Update() override {
    journal.push_back("Update");
    // Changes the store in every Update, so each frame has something to commit and the value
    // equals the number of frames run.
    Prefs().SetInt("frames", Prefs().GetInt("frames") + 1);
  }
  void LateUpdate() override { journal.push_back("LateUpdate"); }
  void OnDestroy() override { journal.push_back("OnDestroy"); }

 private:
  // Never finishes by itself. It ends when its runner drops it, which the count of 0 after a scene
  // change confirms.
  Routine Tick() {
    for (;;) {
      journal.push_back("Routine");
      co_await WaitForFrame();
    }
  }
  float value_ = 0;
};

const char* SceneText = R"({"name": "Test", "roots": [{"name": "Root", "components": [{"type": "Recorder"}]}]})";

// The type has to be registered before a scene that names it loads; an unknown type fails the
// load, as the last test shows. Frames of 0.02 s give one FixedUpdate each in the expected
// journals.
harness::HarnessOptions WithRecorder() {
  harness::HarnessOptions options;
  options.registerContent = [](Engine& engine) { engine.Components().Register<Recorder>("Recorder"); };
  options.frameSeconds = 0.02f;
  return options;
}

class EngineTest : public testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
};

TEST_F(EngineTest, OneFrameRunsThePassesInOrder) {
  harness::EngineHarness game(WithRecorder());
  ASSERT_TRUE(game.Engine().LoadSceneFromText(SceneText, "test"));
  EXPECT_EQ(journal, std::vector<std::string>{"Awake"});
  journal.clear();
  game.Step();
  // Start comes before the first fixed step; a routine's first step runs inside Start.
  EXPECT_EQ(journal, (std::vector<std::string>{"Start", "Routine", "FixedUpdate", "Update", "Tween", "LateUpdate"}));
  journal.clear();
  // From the second frame on the routine resumes between Update and the tweens, no longer inside
  // Start.
  game.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "Update", "Routine", "Tween", "LateUpdate"}));
}

TEST_F(EngineTest, FrameCommitsTheStoreOnlyWhenSomethingChanged) {
  harness::EngineHarness game(WithRecorder());
  ASSERT_TRUE(game.Engine().LoadSceneFromText(SceneText, "test"));
  game.Step(3);
  // Update wrote to the store in the frame just run, so a clean store means the engine committed
  // it before the frame ended.
  EXPECT_FALSE(game.Prefs().IsDirty());
  EXPECT_EQ(game.Prefs().GetInt("frames"), 3);
}

// A process killed after a frame keeps that frame's writes: they are on disk before the next
// frame starts, without any orderly shutdown.
TEST_F(EngineTest, WritesOfAFrameAreOnDiskWhenTheFrameEnds) {
  // Used only for its data folder. The engine under test is built below with an SQLite store of
  // its own.
  harness::EngineHarness game(WithRecorder());
  std::filesystem::path folder = game.DataFolder() / "store";
  std::filesystem::create_directories(folder);
  EngineBackends backends;
  backends.prefs = std::make_unique<SqlitePrefsStore>(folder);
  backends.wallClock = std::make_unique<ManualWallClock>();
  backends.audio = std::make_unique<HeadlessAudio>();
  backends.haptics = std::make_unique<HeadlessHaptics>();
  backends.ads = std::make_unique<FakeAdSdk>();
  auto engine = std::make_unique<Engine>(std::move(backends));
  engine->Components().Register<Recorder>("Recorder");
  ASSERT_TRUE(engine->LoadSceneFromText(SceneText, "test"));
  engine->Frame(0.02f);
  engine->Frame(0.02f);
  // The engine is still alive, so its destructor cannot have saved anything yet: the reader sees
  // only what the two frames committed.
  SqlitePrefsStore reader(folder);  // a second process opening the file now
  EXPECT_EQ(reader.GetInt("frames"), 2);
}

TEST_F(EngineTest, TimeScaleZeroFreezesFixedStepsRoutinesAndTweensButNotUpdate) {
  harness::EngineHarness game(WithRecorder());
  ASSERT_TRUE(game.Engine().LoadSceneFromText(SceneText, "test"));
  // Lets Awake and Start happen before time stops, so the journal below holds only the passes that
  // repeat.
  game.Step();
  game.Engine().GetTime().SetTimeScale(0);
  journal.clear();
  game.Step();
  // Frame waits count frames, not game time, so the routine still steps; scaled tweens do not.
  EXPECT_EQ(journal, (std::vector<std::string>{"Update", "Routine", "LateUpdate"}));
}

// A content folder of its own with one scene "Next", in use for the test's lifetime.
class ScopedAssets {
 public:
  // The old folder is remembered before the new one is set, and the destructor puts it back even
  // when an ASSERT leaves the test early.
  explicit ScopedAssets(const std::filesystem::path& folder) : previous_(AssetsDir()) {
    std::filesystem::create_directories(folder / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // load can read it.
    std::ofstream(folder / "scenes" / "Next.json") << R"({"name": "Next", "roots": [{"name": "Empty"}]})";
    SetAssetsDir(folder.string());
  }
  ~ScopedAssets() { SetAssetsDir(previous_); }

 private:
  std::string previous_;
};

TEST_F(EngineTest, BackgroundLoadWaitsForActivationThenReplacesTheScene) {
  harness::EngineHarness game(WithRecorder());
  ScopedAssets assets(game.DataFolder() / "assets");
  ASSERT_TRUE(game.Engine().LoadSceneFromText(SceneText, "test"));
  game.Step();
  std::shared_ptr<SceneLoadOperation> load = game.Engine().LoadSceneAsync("Next");
  // However many frames pass, an operation that has not been allowed to activate stays at 0.9 and
  // the old scene stays active.
  game.Step(3);
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(game.Engine().ActiveScene()->Name(), "Test");

  journal.clear();
  // Only gives permission; the scenes change during the next frame.
  load->AllowSceneActivation();
  game.Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1);
  ASSERT_NE(game.Engine().ActiveScene(), nullptr);
  EXPECT_EQ(game.Engine().ActiveScene()->Name(), "Next");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "OnDestroy"), journal.end());
  // Nothing of the old scene runs any more.
  journal.clear();
  // The scene "Next" has no recorder, so an entry here could come only from something left over
  // from the old scene.
  game.Step(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(game.Engine().GetRoutines().Count(), 0);
}

// A window that takes a given number of Prepare calls to make a frame's art, and keeps what it was
// asked to prepare.
class PreparingDisplay final : public Display {
 public:
  explicit PreparingDisplay(int stepsNeeded) : stepsNeeded_(stepsNeeded) {}
  bool PollEvents(Input&) override { return true; }
  void Present(const DrawList&) override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  Vec2 CanvasSize() const override { return {1080, 1920}; }
  bool IsInteractive() const override { return true; }
  // Answers true from the call numbered stepsNeeded_ on; with 3 the answers are false, false,
  // true. Each call adds one budget, so the size of `budgets` is also the number of calls, and an
  // image shown again is listed again.
  bool Prepare(const DrawList& frame, double budgetSeconds) override {
    for (const DrawItem& item : frame.items) prepared.push_back(item.image);
    budgets.push_back(budgetSeconds);
    return int(budgets.size()) >= stepsNeeded_;
  }
  std::vector<std::string> prepared;
  std::vector<double> budgets;

 private:
  int stepsNeeded_;
};

TEST_F(EngineTest, ABackgroundLoadGetsItsFirstLookReadyInStepsWithoutWakingIt) {
  harness::EngineHarness game(WithRecorder());  // for its data folder
  ScopedAssets assets(game.DataFolder() / "assets");
  // Overwrites the plain scene that ScopedAssets has just written, so it must come after it. This
  // one has a recorder to reveal an early Awake and an image to be prepared.
  std::ofstream(game.DataFolder() / "assets" / "scenes" / "Next.json")
      << R"({"name": "Next", "roots": [{"name": "Shown", "components": [{"type": "Recorder"},
           {"type": "Image", "sprite": "next_art"}]}]})";
  EngineBackends backends;
  auto display = std::make_unique<PreparingDisplay>(3);
  // Taken before the pointer is moved into the backends. The display itself does not move, so the
  // reference holds as long as the engine owns it.
  PreparingDisplay& window = *display;
  backends.display = std::move(display);
  backends.prefs = std::make_unique<MemoryPrefsStore>();
  backends.wallClock = std::make_unique<ManualWallClock>();
  backends.audio = std::make_unique<HeadlessAudio>();
  backends.haptics = std::make_unique<HeadlessHaptics>();
  backends.ads = std::make_unique<FakeAdSdk>();
  Engine engine(std::move(backends));
  engine.Components().Register<Recorder>("Recorder");
  ASSERT_TRUE(engine.LoadSceneFromText(SceneText, "test"));
  engine.Frame(0.02f);

  std::shared_ptr<SceneLoadOperation> load = engine.LoadSceneAsync("Next");
  // Drops the first scene's own Awake, so the counts below concern only the scene being loaded.
  journal.clear();
  std::vector<float> progress;
  for (int frame = 0; frame < 6; ++frame) {
    engine.Frame(0.02f);
    progress.push_back(load->Progress());
  }
  // The first frame builds the first look, the next three prepare it; then it waits, prepared.
  EXPECT_EQ(progress, (std::vector<float>{0, 0, 0, 0.9f, 0.9f, 0.9f}));
  // Once Prepare has answered true it is not called again, although two more frames ran while the
  // load waited.
  EXPECT_EQ(window.budgets.size(), 3u);
  for (double budget : window.budgets) EXPECT_LT(budget, 1.0 / 60) << "a step stays inside a frame";
  EXPECT_NE(std::find(window.prepared.begin(), window.prepared.end(), "next_art"), window.prepared.end());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Awake"), 0)
      << "nothing of the scene woke before it took over";

  load->AllowSceneActivation();
  engine.Frame(0.02f);
  ASSERT_EQ(engine.ActiveScene()->Name(), "Next");
  // Awake comes in the frame that makes the scene active, and once only, even though the scene was
  // already built for its first look.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Awake"), 1);
}

TEST_F(EngineTest, ABrokenSceneIsReportedAndLeavesNoScene) {
  harness::EngineHarness game(WithRecorder());
  // The component type "Nope" is not registered. The load must return false and leave no
  // half-built scene active.
  EXPECT_FALSE(game.Engine().LoadSceneFromText(R"({"name": "Bad", "roots": [{"components": [{"type": "Nope"}]}]})", "bad"));
  EXPECT_EQ(game.Engine().ActiveScene(), nullptr);
  game.Step();  // a frame without a scene is harmless
  // A scene with no file behind it fails in the same way, by returning false.
  EXPECT_FALSE(game.Engine().LoadScene("NoSuchScene"));
}

}  // namespace
}  // namespace platform
