/*
 * Pins down how a single tween behaves over its life: easing, delay, loops, time bases, playback
 * control, callbacks and the ways it can end. Tests create tweens on a manager, push time through
 * it in frames of 0.125 s, and compare the animated variable and callback counters with values
 * worked out from the elapsed time. Several tests change or kill tweens from inside a callback,
 * where the order in which one update visits the tweens decides the result. The lambdas capture
 * test locals by reference, so those locals must outlive the frames that use them.
 */
#include "platform/tween/Tween.h"

#include "tests/platform/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace platform {

// Failures name the loop type; found by argument lookup, so it stays in the type's namespace.
static void PrintTo(LoopType type, std::ostream* os) {
  // The table is indexed by the enumerator's numeric value, so its order must follow that of
  // LoopType, and a new loop type needs an entry here.
  constexpr const char* Names[] = {"Restart", "Yoyo", "Incremental"};
  *os << Names[static_cast<int>(type)];
}

namespace {

using testing::TweenTest;

TEST_F(TweenTest, EasesOutQuadByDefaultFromTheValueFoundWhenItStarts) {
  float value = 0;
  auto tween = tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1);
  value = 2;  // changed after creation, before the first frame
  Step(4);
  // The start is read as 2, not 0, leaving 8 to travel. Half way through, quadratic ease-out gives
  // 1 - 0.5 * 0.5 = 0.75 of that, so the value is 8.
  EXPECT_FLOAT_EQ(value, 2 + 8 * 0.75f);
  Step(4);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_FALSE(tween->IsActive()) << "auto-killed at its end";
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, TweensVectorsAndColours) {
  Vec2 v2{0, 0};
  Vec3 v3{1, 2, 3};
  Color color{0, 0, 0, 0};
  tweens.To<Vec2>([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{4, -4}, 1)->SetEase(Ease::Linear);
  tweens.To<Vec3>([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 4, 5}, 1)->SetEase(Ease::Linear);
  tweens.To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 1}, 1)
      ->SetEase(Ease::Linear);
  Step(4);
  EXPECT_EQ(v2, (Vec2{2, -2}));
  EXPECT_EQ(v3, (Vec3{2, 3, 4}));
  EXPECT_EQ(color, (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(TweenTest, DelayHoldsTheValueAndCarriesTheRestOfTheFrameOver) {
  float value = 0;
  int updates = 0;
  auto tween = Linear(value, 1, 1);
  tween->SetDelay(0.3f).OnUpdate([&] { ++updates; });
  Step(2);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(updates, 0) << "no OnUpdate during the delay";
  EXPECT_TRUE(tween->IsPlaying());
  // The first two frames use 0.25 s of the 0.3 s delay. The third ends at 0.375 s, so 0.075 s of
  // it is left over for movement.
  Step(1);
  EXPECT_NEAR(value, 0.075f, 1e-5);
  EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, RestartWaitsTheDelayAgainUnlessAskedNotTo) {
  float value = 0;
  auto tween = Linear(value, 1, 1);
  tween->SetDelay(0.5f).SetAutoKill(false);
  // Two seconds cover the 0.5 s delay and the 1 s of movement, with time to spare.
  Step(16);
  ASSERT_TRUE(tween->IsComplete());
  tween->Restart();
  // Four frames are exactly the 0.5 s delay, so the value has not moved yet; after Restart(false)
  // the same four frames bring it half way.
  Step(4);
  EXPECT_EQ(value, 0);
  tween->Restart(false);
  Step(4);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

// One looping run of a 0 to 1 tween that lasts a second per loop: the state expected at a probe
// part way through, then the value it ends on.
struct LoopCase {
  int loops;
  LoopType type;
  int framesToProbe;  // 0.125 s each
  float valueAtProbe;
  int stepsAtProbe;
  float endValue;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.loops << " loops, " << ::testing::PrintToString(c.type); }

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PlaysItsLoopsThenCompletesOnce) {
  const LoopCase c = GetParam();
  float value = 0;
  int steps = 0, completes = 0;
  auto tween = Linear(value, 1, 1);
  tween->SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  Step(c.framesToProbe);
  EXPECT_FLOAT_EQ(value, c.valueAtProbe);
  EXPECT_EQ(steps, c.stepsAtProbe);
  EXPECT_EQ(completes, 0);
  Step(100);
  EXPECT_FLOAT_EQ(value, c.endValue);
  EXPECT_EQ(steps, std::max(c.loops, 1)) << "0 loops is taken as 1";
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween->IsActive());
}

// Frames divided by eight give the loops played. Twelve are 1.5 loops, so Restart is at 0.5 of its
// second loop. Ten are 1.25, so Yoyo has come back from 1 to 0.75, and two Yoyo loops end at 0.
// Twenty are 2.5: Yoyo runs forwards again at 0.5, while Incremental has added 1 for each finished
// loop and shows 2.5.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         ::testing::Values(LoopCase{3, LoopType::Restart, 12, 0.5f, 1, 1},
                                           LoopCase{2, LoopType::Yoyo, 10, 0.75f, 1, 0},
                                           LoopCase{3, LoopType::Yoyo, 20, 0.5f, 2, 1},
                                           LoopCase{3, LoopType::Incremental, 20, 2.5f, 2, 3},
                                           LoopCase{0, LoopType::Restart, 4, 0.5f, 0, 1}));

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCountEveryStep) {
  float value = 0;
  int steps = 0, completes = 0;
  auto tween = Linear(value, 1, 1);
  tween->SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  // The 802 frames last 100.25 s: a hundred whole loops, then a quarter of loop 100, which is even
  // when counting from 0.
  Step(8 * 100 + 2);
  EXPECT_EQ(steps, 100);
  EXPECT_FLOAT_EQ(value, 0.25f) << "an even loop plays forwards";
  tween->Complete();
  EXPECT_TRUE(tween->IsPlaying()) << "Complete has no end to jump to";
  EXPECT_EQ(completes, 0);
  tween->Kill();
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensButNotRealTimeOnes) {
  float scaled = 0, unscaled = 0;
  int scaledUpdates = 0;
  Linear(scaled, 1, 1)->OnUpdate([&] { ++scaledUpdates; });
  Linear(unscaled, 1, 1)->SetTimeBase(TimeBase::Unscaled);
  // The first argument is game time and the second real time, so these four frames advance only
  // the unscaled tween, by 0.5 s.
  for (int i = 0; i < 4; ++i) tweens.Update(0, Frame);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(scaledUpdates, 0);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  tweens.Update(Frame, Frame);
  EXPECT_FLOAT_EQ(scaled, 0.125f);
}

TEST_F(TweenTest, KeptAliveTweenPlaysBackToItsStartAndReplays) {
  float value = 0;
  int completes = 0, rewinds = 0;
  auto tween = Linear(value, 1, 1);
  tween->SetAutoKill(false).OnComplete([&] { ++completes; }).OnRewind([&] { ++rewinds; });
  // This runs 0.25 s past the end. The surplus is not kept, since four frames backwards from here
  // give 0.5 and not 0.75.
  Step(10);
  EXPECT_TRUE(tween->IsActive());
  EXPECT_TRUE(tween->IsComplete());
  EXPECT_FALSE(tween->IsPlaying());
  EXPECT_EQ(completes, 1);

  tween->PlayBackwards();
  Step(4);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(rewinds, 0);
  Step(6);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(rewinds, 1);

  tween->PlayForward();
  Step(8);
  EXPECT_EQ(completes, 2) << "completes again after leaving its end";

  tween->Restart();
  EXPECT_EQ(value, 0);
  EXPECT_EQ(rewinds, 1) << "Restart goes back without OnRewind";
  Step(4);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, RewindGoesToTheStartPausedWithOnRewind) {
  float value = 0;
  int rewinds = 0;
  auto tween = Linear(value, 1, 1);
  tween->OnRewind([&] { ++rewinds; });
  Step(4);
  tween->Rewind();
  EXPECT_EQ(value, 0);
  EXPECT_EQ(rewinds, 1);
  Step(4);
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TweenTest, GotoJumpsAndPausesUnlessAskedToPlay) {
  float value = 0;
  auto tween = Linear(value, 1, 1);
  tween->SetDelay(5);
  tween->Goto(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f) << "Goto skips the delay";
  Step(2);
  EXPECT_FLOAT_EQ(value, 0.5f);
  tween->Goto(0.25f, true);
  Step(2);
  EXPECT_FLOAT_EQ(value, 0.5f);
  tween->Goto(99);
  EXPECT_EQ(value, 1) << "clamped to the end";
  EXPECT_FALSE(tween->IsActive()) << "reaching the end completes (and auto-kills)";
}

TEST_F(TweenTest, KillWithCompleteEndsFirstAndPlainKillLeavesTheValue) {
  float a = 0, b = 0;
  int completes = 0;
  auto ta = Linear(a, 1, 1);
  auto tb = Linear(b, 1, 1);
  ta->OnComplete([&] { ++completes; });
  tb->OnComplete([&] { ++completes; });
  Step(2);
  ta->Kill(true);
  tb->Kill();
  EXPECT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_EQ(completes, 1);
  ta->Restart();
  Step(2);
  EXPECT_EQ(a, 1) << "a killed tween ignores every control";
}

TEST_F(TweenTest, TweenCreatedByACallbackStartsInTheNextUpdate) {
  float a = 0, b = 0;
  // The first tween ends in the second frame. The one its callback creates is left out of that
  // same update, so b stays 0 until the next Step.
  Linear(a, 1, 0.25f)->OnComplete([&] { Linear(b, 1, 1); });
  Step(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Step(1);
  EXPECT_FLOAT_EQ(b, 0.125f);
}

TEST_F(TweenTest, CallbackKillingALaterTweenStopsItBeforeItMoves) {
  float a = 0, b = 0;
  int bCompletes = 0;
  std::shared_ptr<Tween> tb;
  // The callback holds tb by reference because tb is assigned only below; no frame runs before
  // that, so it is never null when used.
  Linear(a, 1, 1)->OnUpdate([&] {
    if (a >= 0.25f) tb->Kill();
  });
  tb = Linear(b, 1, 1);
  tb->OnComplete([&] { ++bCompletes; });
  Step(1);
  EXPECT_FLOAT_EQ(b, 0.125f);
  // In the first of these frames a reaches 0.25 and kills tb. The first tween is updated before
  // tb, so b keeps the 0.125 of the frame before.
  Step(4);
  EXPECT_FLOAT_EQ(b, 0.125f);
  EXPECT_EQ(bCompletes, 0);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenTest, CallbackKillingItsOwnTweenEndsItWithoutOnComplete) {
  float value = 0;
  int updates = 0, completes = 0;
  std::shared_ptr<Tween> tween = Linear(value, 1, 1);
  tween->OnUpdate([&] {
    if (++updates == 2) tween->Kill();
  });
  tween->OnComplete([&] { ++completes; });
  Step(10);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completes, 0);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, CallbackKillingEverythingMidUpdateIsSafe) {
  float a = 0, b = 0, c = 0;
  Linear(a, 1, 1);
  Linear(b, 1, 0.25f)->OnComplete([&] {
    tweens.KillAll();
    Linear(c, 1, 1);  // created after the purge, so it lives
  });
  // In the second frame a moves to 0.25 before b completes and purges everything, so a stops
  // there. Four later frames take the new tween of c to 0.5.
  Step(2);
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Step(4);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(TweenTest, OnCompleteThatRestartsKeepsTheTweenAlive) {
  float value = 0;
  int completes = 0;
  std::shared_ptr<Tween> tween = Linear(value, 1, 0.5f);
  tween->OnComplete([&] {
    if (++completes < 3) tween->Restart();
  });
  // Each run takes four frames, so three runs fit easily into twenty. The restart inside
  // OnComplete has to cancel the auto-kill that would otherwise follow.
  Step(20);
  EXPECT_EQ(completes, 3);
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
  auto target = std::make_unique<Trackable>();
  float value = 0;
  int calls = 0;
  auto tween = Linear(value, 1, 1);
  tween->SetTarget(target.get()).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Step(2);
  const int before = calls;
  // The target dies between frames, so the tween must notice this by itself, without writing the
  // value or running a callback again.
  target.reset();
  Step(10);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_EQ(calls, before);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, TweensOutliveTheirManagerInertly) {
  float value = 0;
  int completes = 0;
  std::shared_ptr<Tween> tween;
  {
    // The shared pointer outside the block keeps the tween object alive after its manager is
    // destroyed, so later calls on it must do nothing.
    TweenManager local;
    tween = local.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1);
    tween->OnComplete([&] { ++completes; });
    local.Update(0.5f, 0.5f);
  }
  EXPECT_FALSE(tween->IsActive());
  tween->Complete();
  EXPECT_EQ(completes, 0);
}

}  // namespace
}  // namespace platform
