#include "platform/time/Routine.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

// Counts live instances, so a test can see that a destroyed frame freed its locals.
struct Guard {
  explicit Guard(int* live) : live_(live) { ++*live_; }
  Guard(const Guard&) = delete;
  ~Guard() { --*live_; }
  int* live_;
};

// Ticks `steps` up once per wait of `seconds` game time, for ever.
Routine Ticker(int* steps, float seconds, int* live) {
  Guard guard(live);
  while (true) {
    co_await WaitForSeconds(seconds);
    ++*steps;
  }
}

Routine RealTicker(int* steps, float seconds) {
  while (true) {
    co_await WaitForSecondsRealtime(seconds);
    ++*steps;
  }
}

// Records the frame (Update count) each step resumes in.
Routine FrameRecorder(RoutineScheduler* scheduler, std::vector<long long>* frames, long long* frameCounter) {
  frames->push_back(*frameCounter);
  co_await WaitForFrame();
  frames->push_back(*frameCounter);
  co_await WaitForSeconds(0);
  frames->push_back(*frameCounter);
}

Routine Once(int* steps) {
  ++*steps;
  co_return;
}

class RoutineTest : public ::testing::Test {
 protected:
  // Runs `n` frames of the given durations; frame numbers count from 1.
  void Frames(int n, float scaled, float unscaled) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      scheduler.Update(scaled, unscaled);
    }
  }
  void Frames(int n, float seconds) { Frames(n, seconds, seconds); }

  RoutineScheduler scheduler;
  long long frame = 0;
  int live = 0;
};

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWait) {
  std::vector<long long> frames;
  // Code that runs between Updates belongs to the coming frame (the engine runs the components'
  // Update before the routines'), so this start is part of frame 1 and "next frame" is frame 2.
  RoutineHandle handle = scheduler.Start(FrameRecorder(&scheduler, &frames, &frame));
  EXPECT_EQ(frames, (std::vector<long long>{0}));
  EXPECT_TRUE(scheduler.IsRunning(handle));
  Frames(1, 0.02f);
  EXPECT_EQ(frames, (std::vector<long long>{0}));
  Frames(1, 0.02f);
  EXPECT_EQ(frames, (std::vector<long long>{0, 2}));
  Frames(1, 0.02f);
  EXPECT_EQ(frames, (std::vector<long long>{0, 2, 3})) << "a zero wait still lasts one frame";
  EXPECT_FALSE(scheduler.IsRunning(handle));
  EXPECT_EQ(scheduler.Count(), 0);
}

TEST_F(RoutineTest, RoutineEndingInItsFirstStepIsNotKept) {
  int steps = 0;
  RoutineHandle handle = scheduler.Start(Once(&steps), "once");
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(handle);
  EXPECT_FALSE(scheduler.IsRunning(handle));
  EXPECT_EQ(scheduler.Count(), 0);
}

TEST_F(RoutineTest, EmptyRoutineIsIgnored) {
  Routine empty;
  EXPECT_FALSE(scheduler.Start(std::move(empty), "nothing"));
  EXPECT_EQ(scheduler.Count(), 0);
}

// Frame times arrive as float; the waits must end on the frame the decimal durations promise.
struct WaitCase {
  float wait;
  float frameSeconds;
  int framesToFirstStep;  // counted from the first Update after Start
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.wait << " s in frames of " << c.frameSeconds << " s"; }

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, GameTimeWaitEndsInTheFirstUpdateThatReachesIt) {
  const WaitCase& c = GetParam();
  int steps = 0;
  scheduler.Start(Ticker(&steps, c.wait, &live));
  // Started between frames: the wait counts from the end of the coming frame.
  Frames(c.framesToFirstStep, c.frameSeconds);
  EXPECT_EQ(steps, 1) << "wait " << c.wait << " at frames of " << c.frameSeconds;
  // Later waits are armed inside Update and count from that frame.
  Frames(c.framesToFirstStep - 2, c.frameSeconds);
  EXPECT_EQ(steps, 1) << "not early on the second round";
  Frames(1, c.frameSeconds);
  EXPECT_EQ(steps, 2) << "nor late";
}

INSTANTIATE_TEST_SUITE_P(FloatFrames, RoutineWaitTest,
                         ::testing::Values(WaitCase{1.0f, 0.02f, 51},         // 0.02f is just under 0.02
                                           WaitCase{1.0f, 1.0f / 60, 61},     // 1/60f is just over 1/60
                                           WaitCase{60.0f, 0.02f, 3001},      // play-time counter
                                           WaitCase{0.02f, 0.02f, 2},         // row building
                                           WaitCase{0.3f, 0.1f, 4},           // 0.1f × 3 is not 0.3f
                                           WaitCase{5.0f, 1.0f / 30, 151}));  // ad reload

TEST_F(RoutineTest, GameTimeStandsStillAtTimeScaleZeroButRealTimeRunsOn) {
  int game = 0, real = 0;
  scheduler.Start(Ticker(&game, 1, &live));
  scheduler.Start(RealTicker(&real, 1));
  Frames(1, 0.5f);
  Frames(100, 0, 0.5f);  // paused: scaled time 0
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 50);
  Frames(2, 0.5f);
  EXPECT_EQ(game, 1) << "resumes once the game clock has run 1 s";
}

Routine Spawner(RoutineScheduler* scheduler, std::vector<long long>* frames, long long* frameCounter) {
  co_await WaitForFrame();
  scheduler->Start(FrameRecorder(scheduler, frames, frameCounter));
}

TEST_F(RoutineTest, RoutineStartedDuringUpdateFirstResumesInTheNextUpdate) {
  std::vector<long long> frames;
  scheduler.Start(Spawner(&scheduler, &frames, &frame));
  Frames(2, 0.02f);
  EXPECT_EQ(frames, (std::vector<long long>{2})) << "first step runs at once, inside Update 2";
  Frames(1, 0.02f);
  EXPECT_EQ(frames, (std::vector<long long>{2, 3}));
}

Routine TimedInsideUpdate(int* steps) {
  co_await WaitForFrame();
  // Armed in Update 2, whose game clock is 0.04: ends once the clock reaches 0.08.
  co_await WaitForSeconds(0.04f);
  ++*steps;
}

TEST_F(RoutineTest, WaitArmedDuringUpdateCountsFromThatFrame) {
  int steps = 0;
  scheduler.Start(TimedInsideUpdate(&steps));
  Frames(3, 0.02f);
  EXPECT_EQ(steps, 0);
  Frames(1, 0.02f);
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, StopByHandleEndsOnlyThatRoutineAndFreesItsLocals) {
  int a = 0, b = 0;
  RoutineHandle first = scheduler.Start(Ticker(&a, 0.1f, &live));
  RoutineHandle second = scheduler.Start(Ticker(&b, 0.1f, &live));
  EXPECT_EQ(live, 2);
  scheduler.Stop(first);
  EXPECT_EQ(live, 1) << "stopped outside Update: freed at once";
  EXPECT_FALSE(scheduler.IsRunning(first));
  EXPECT_TRUE(scheduler.IsRunning(second));
  Frames(3, 0.1f);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);
  scheduler.Stop(first);  // stopping twice is harmless
  scheduler.Stop(RoutineHandle{});
  EXPECT_EQ(scheduler.Count(), 1);
}

TEST_F(RoutineTest, StopAllByNameEndsEveryInstanceOfThatName) {
  int counter = 0, other = 0;
  // Every start of the play-time counter launches one more instance.
  scheduler.Start(Ticker(&counter, 60, &live), "CalculateGameTime");
  scheduler.Start(Ticker(&counter, 60, &live), "CalculateGameTime");
  scheduler.Start(Ticker(&other, 60, &live), "ChipCountDown");
  scheduler.Start(Ticker(&other, 60, &live));
  Frames(61, 1);
  EXPECT_EQ(counter, 2) << "two instances report twice a minute";
  scheduler.StopAll("CalculateGameTime");
  scheduler.StopAll("");  // an empty name names nothing, not the unnamed routines
  EXPECT_EQ(scheduler.Count(), 2);
  EXPECT_EQ(live, 2);
  Frames(60, 1);
  EXPECT_EQ(counter, 2);
  EXPECT_EQ(other, 4);
}

TEST_F(RoutineTest, OwnedRoutineStopsSilentlyWhenItsOwnerIsDestroyed) {
  int mine = 0, theirs = 0;
  auto owner = std::make_unique<Trackable>();
  Trackable keeper;
  RoutineHandle owned = scheduler.Start(Ticker(&mine, 0.1f, &live), "tick", owner.get());
  scheduler.Start(Ticker(&theirs, 0.1f, &live), "tick", &keeper);
  Frames(2, 0.1f);
  EXPECT_EQ(mine, 1);
  owner.reset();
  EXPECT_FALSE(scheduler.IsRunning(owned)) << "gone the moment its owner is";
  EXPECT_EQ(scheduler.Count(), 1);
  Frames(2, 0.1f);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(theirs, 3);
  EXPECT_EQ(live, 1) << "the orphan's frame was destroyed";
  scheduler.StopAllOwnedBy(&keeper);
  EXPECT_EQ(scheduler.Count(), 0);
  EXPECT_EQ(live, 0);
}

struct StopPlan {
  RoutineScheduler* scheduler = nullptr;
  RoutineHandle victim;  // stopped by the killer's first resumed step
  int killerSteps = 0;
  int victimSteps = 0;
  int afterSelfStop = 0;
};

Routine Killer(StopPlan* plan, int* live) {
  Guard guard(live);
  co_await WaitForFrame();
  ++plan->killerSteps;
  plan->scheduler->Stop(plan->victim);
  co_await WaitForFrame();
  ++plan->killerSteps;
}

Routine Victim(StopPlan* plan, int* live) {
  Guard guard(live);
  while (true) {
    co_await WaitForFrame();
    ++plan->victimSteps;
  }
}

Routine SelfStopper(StopPlan* plan, int* live) {
  Guard guard(live);
  co_await WaitForFrame();
  plan->scheduler->StopAll("self");
  ++plan->afterSelfStop;  // runs on to the next wait, where it ends
  co_await WaitForFrame();
  ++plan->afterSelfStop;
}

TEST_F(RoutineTest, StoppingFromInsideARoutineIsSafe) {
  StopPlan plan;
  plan.scheduler = &scheduler;
  scheduler.Start(Killer(&plan, &live));
  plan.victim = scheduler.Start(Victim(&plan, &live));  // later in the list than its killer
  RoutineHandle self = scheduler.Start(SelfStopper(&plan, &live), "self");
  EXPECT_EQ(live, 3);
  Frames(2, 0.02f);
  EXPECT_EQ(plan.victimSteps, 0) << "stopped before its turn in the same Update";
  EXPECT_EQ(plan.afterSelfStop, 1);
  EXPECT_FALSE(scheduler.IsRunning(self));
  EXPECT_EQ(live, 1) << "both freed at the end of the Update";
  Frames(2, 0.02f);
  EXPECT_EQ(plan.killerSteps, 2);
  EXPECT_EQ(plan.afterSelfStop, 1);
  EXPECT_EQ(live, 0);
}

Routine Failing(int* live) {
  Guard guard(live);
  co_await WaitForFrame();
  throw std::runtime_error("bad row data");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  std::vector<std::string> lines;
  SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  int steps = 0;
  scheduler.Start(Failing(&live), "FirstCreateCowSpecies");
  scheduler.Start(Ticker(&steps, 0, &live));
  Frames(3, 0.02f);
  SetLogSink({});
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(scheduler.Count(), 1);
  EXPECT_EQ(live, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("FirstCreateCowSpecies"), std::string::npos);
  EXPECT_NE(lines[0].find("bad row data"), std::string::npos);
}

TEST(RoutineLifetime, SchedulerAndUnstartedRoutinesFreeTheirFrames) {
  int live = 0, steps = 0;
  {
    Routine unstarted = Ticker(&steps, 1, &live);
    EXPECT_EQ(live, 0) << "created suspended, nothing ran";
  }
  {
    RoutineScheduler scheduler;
    scheduler.Start(Ticker(&steps, 1, &live));
    scheduler.Start(Ticker(&steps, 1, &live));
    EXPECT_EQ(live, 2);
  }
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace platform
