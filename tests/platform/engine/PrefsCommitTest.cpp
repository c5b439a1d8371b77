// How often the engine commits the preferences store when given a commit interval: a value
// written every frame reaches the file a few times a second of the wall clock, at once while the
// game is paused and on exit, and a process killed without warning loses at most one interval of
// writes. Frames stepped far faster than the wall clock (a headless run) commit by that clock.

#include "platform/engine/Engine.h"

#include "platform/ads/FakeAdSdk.h"
#include "platform/core/Services.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/time/WallClock.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr float Interval = 0.25f;
// 0.25 s is 15 frames at 60 per second, but summed floats can fall just short of the interval,
// which puts the commit one frame later. The tests therefore use 16 as the longest gap and 15 as
// the shortest.
constexpr int FramesPerInterval = 16;  // 15 frames of 1/60 s, give or take the float sums

// Writes the frame number every frame, as the currencies change.
class Writer : public ComponentOf<Writer> {
 public:
  // The increment comes before the write, so the stored number equals the count of frames run. It
  // differs every frame, which leaves the store something new to commit each time.
  void Update() override { Prefs().SetInt("frame", ++frames_); }

 private:
  int frames_ = 0;
};

class CountingStore final : public PrefsStore {
 public:
  CountingStore(const std::filesystem::path& folder, int& commits) : store_(folder), commits_(commits) {}
  int GetInt(std::string_view key, int fallback) const override { return store_.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) const override { return store_.GetFloat(key, fallback); }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return store_.GetString(key, fallback);
  }
  void SetInt(std::string_view key, int value) override { store_.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { store_.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { store_.SetString(key, value); }
  bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  const PrefsValue* Find(std::string_view key) const override { return store_.Find(key); }
  const PrefsTable::Map& Entries() const override { return store_.Entries(); }
  void DeleteKey(std::string_view key) override { store_.DeleteKey(key); }
  void DeleteAll() override { store_.DeleteAll(); }
  bool IsDirty() const override { return store_.IsDirty(); }
  void Commit() override {
    ++commits_;
    store_.Commit();
  }

 private:
  SqlitePrefsStore store_;
  int& commits_;
};

class PrefsCommitTest : public testing::Test {
 protected:
  // The process id in the name keeps test processes running side by side out of each other's
  // folder. Whatever an earlier process with the same id left behind is removed first, so a test
  // starts without stored values.
  PrefsCommitTest() : folder(std::filesystem::temp_directory_path() / ("prefs-commit-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~PrefsCommitTest() override { std::filesystem::remove_all(folder); }

  // By default the wall clock moves with the frames, as it does for a player at a window.
  std::unique_ptr<Engine> WritingEngine(
      std::unique_ptr<WallClock> clock = std::make_unique<SteppedWallClock>(0)) {
    EngineBackends backends;
    backends.prefs = std::make_unique<CountingStore>(folder, commits);
    backends.wallClock = std::move(clock);
    backends.audio = std::make_unique<HeadlessAudio>();
    backends.haptics = std::make_unique<HeadlessHaptics>();
    backends.ads = std::make_unique<FakeAdSdk>();
    backends.commitIntervalSeconds = Interval;
    auto engine = std::make_unique<Engine>(std::move(backends));
    engine->Components().Register<Writer>("Writer");
    EXPECT_TRUE(engine->LoadSceneFromText(R"({"name": "W", "roots": [{"name": "W", "components": [{"type": "Writer"}]}]})",
                                          "test"));
    return engine;
  }
  int Committed() const { return SqlitePrefsStore(folder).GetInt("frame", -1); }

  std::filesystem::path folder;
  int commits = 0;
};

TEST_F(PrefsCommitTest, AValueWrittenEveryFrameIsCommittedFourTimesASecond) {
  std::unique_ptr<Engine> engine = WritingEngine();
  for (int frame = 0; frame < 120; ++frame) engine->Frame(Frame);
  // In whole numbers the bounds are 120 / 16 = 7 and 120 / 15 = 8 commits over two seconds.
  EXPECT_GE(commits, 120 / FramesPerInterval);
  EXPECT_LE(commits, 120 / (FramesPerInterval - 1));
  // The last commit can be at most one interval old, so the file holds frame 104 or later.
  EXPECT_GE(Committed(), 120 - FramesPerInterval);
}

TEST_F(PrefsCommitTest, APausedGameAndTheExitCommitAtOnce) {
  std::unique_ptr<Engine> engine = WritingEngine();
  engine->Frame(Frame);
  engine->Frame(Frame);
  EXPECT_TRUE(engine->GetPrefs().IsDirty()) << "two frames are less than an interval";
  engine->GetTime().SetTimeScale(0);
  // Update still runs at time scale 0, so this frame writes 3, and the same frame commits it
  // without waiting for the interval.
  engine->Frame(Frame);
  EXPECT_FALSE(engine->GetPrefs().IsDirty());
  EXPECT_EQ(Committed(), 3);
  engine->GetTime().SetTimeScale(1);
  engine->Frame(Frame);
  // One more frame does not fill an interval, so it is the engine's destruction that brings the
  // value 4 to the file.
  engine.reset();
  EXPECT_EQ(Committed(), 4);
}

TEST_F(PrefsCommitTest, AKilledGameLosesAtMostOneIntervalOfWrites) {
  constexpr int Frames = 100;
  // The engine is created after the fork, in the child alone, so no open database is shared
  // between the processes. Both use the same folder, because its name was fixed in the constructor
  // from the parent's id.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No test assertions in the child; it ends only by the signal.
    std::unique_ptr<Engine> engine = WritingEngine();
    // SIGKILL cannot be caught, so no destructor runs afterwards and the commit on exit is
    // skipped. Only what these frames committed themselves is left in the file.
    for (int frame = 0; frame < Frames; ++frame) engine->Frame(Frame);
    ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Any other ending, such as a crash or a normal exit, would not show what a sudden kill leaves
  // behind, so the test stops here.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  const int kept = Committed();
  EXPECT_LE(kept, Frames);
  // At least frame 100 - 16 = 84 must be kept; a commit every 15 frames, for example, would leave
  // 90.
  EXPECT_GE(kept, Frames - FramesPerInterval) << "more than a quarter second of play lost";
}

// Frames stepped while the wall clock stands still (a run far faster than real time), then the
// clock moved: whether the next frame commits.
struct ClockMove {
  const char* name;
  double seconds;
  bool commits;
};

class PrefsCommitClockTest : public PrefsCommitTest, public testing::WithParamInterface<ClockMove> {};

TEST_P(PrefsCommitClockTest, FramesCommitByTheWallClock) {
  auto clock = std::make_unique<ManualWallClock>(1'000'000);
  ManualWallClock& wall = *clock;
  std::unique_ptr<Engine> engine = WritingEngine(std::move(clock));
  for (int frame = 0; frame < 600; ++frame) engine->Frame(Frame);
  EXPECT_EQ(commits, 0) << "ten game seconds in no wall-clock time";
  wall.Advance(GetParam().seconds);
  engine->Frame(Frame);
  EXPECT_EQ(commits, GetParam().commits ? 1 : 0);
  EXPECT_EQ(Committed(), GetParam().commits ? 601 : -1);
  // Counted from the commit, or still from the start.
  engine->Frame(Frame);
  EXPECT_EQ(commits, GetParam().commits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, PrefsCommitClockTest,
                         testing::Values(ClockMove{"LessThanAnInterval", 0.2, false},
                                         ClockMove{"AnInterval", Interval, true},
                                         ClockMove{"ADayAhead", 86400, true},
                                         ClockMove{"SetBack", -3600, true}),
                         [](const testing::TestParamInfo<ClockMove>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
