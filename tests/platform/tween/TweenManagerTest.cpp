/*
 * Checks the manager's calls that pick tweens by id, by target or all at once. The fixture starts
 * three one-second tweens and steps them a quarter of the way; tests then act through the manager
 * and read back the floats, the tweens' state and a completion counter that the "pair" tweens
 * share. Time moves only through Step, so the expected values follow from the number of frames.
 */
#include "platform/tween/TweenManager.h"

#include "tests/platform/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

// Three tweens of a, b, c over one second; a and b share the id "pair".
class TweenIdTest : public testing::TweenTest {
 protected:
  // Two frames of 0.125 s leave a, b and c at 0.25 with nothing completed, which is where each
  // test begins.
  TweenIdTest() {
    ta = Linear(a, 1, 1);
    ta->SetId("pair").OnComplete([this] { ++completes; });
    tb = Linear(b, 1, 1);
    tb->SetId("pair").OnComplete([this] { ++completes; });
    tc = Linear(c, 1, 1);
    tc->SetId("other");
    Step(2);
  }
  float a = 0, b = 0, c = 0;
  int completes = 0;
  std::shared_ptr<Tween> ta, tb, tc;
};

TEST_F(TweenIdTest, KillActsOnEveryTweenWithTheIdOnly) {
  EXPECT_EQ(tweens.Kill("pair"), 2);
  EXPECT_FALSE(ta->IsActive());
  EXPECT_FALSE(tb->IsActive());
  EXPECT_TRUE(tc->IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens.Kill("pair"), 0);
}

TEST_F(TweenIdTest, KillWithCompleteAndCompleteJumpToTheEnd) {
  EXPECT_EQ(tweens.Kill("pair", true), 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(tweens.Complete("other"), 1);
  EXPECT_EQ(c, 1);
  EXPECT_FALSE(tc->IsActive());
}

TEST_F(TweenIdTest, GotoPlaceAndPauseByIdThenPlayResumes) {
  EXPECT_EQ(tweens.Goto("pair", 0.75f), 2);
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_FLOAT_EQ(b, 0.75f);
  Step(1);
  EXPECT_FLOAT_EQ(a, 0.75f) << "Goto pauses";
  EXPECT_FLOAT_EQ(c, 0.375f);
  EXPECT_EQ(tweens.Pause("other"), 1);
  EXPECT_EQ(tweens.Play("pair"), 2);
  Step(1);
  // Goto left a at 0.75 and one playing frame adds 0.125, while the paused c keeps its 0.375.
  EXPECT_FLOAT_EQ(a, 0.875f);
  EXPECT_FLOAT_EQ(c, 0.375f);
}

TEST_F(TweenIdTest, IsTweeningWhileAliveAndOptionallyPlaying) {
  EXPECT_TRUE(tweens.IsTweening("pair"));
  tweens.Pause("pair");
  EXPECT_TRUE(tweens.IsTweening("pair"));
  EXPECT_FALSE(tweens.IsTweening("pair", true));
  tweens.Kill("pair");
  EXPECT_FALSE(tweens.IsTweening("pair"));
  EXPECT_FALSE(tweens.IsTweening("missing"));
}

TEST_F(TweenIdTest, EmptyIdMatchesNothing) {
  Linear(a, 1, 1);  // no id
  EXPECT_EQ(tweens.Kill(""), 0);
  EXPECT_FALSE(tweens.IsTweening(""));
  // The fixture's three tweens and the new one without an id are all still alive.
  EXPECT_EQ(tweens.ActiveCount(), 4);
}

TEST_F(TweenIdTest, IdsInsideASequenceBelongToIt) {
  auto seq = tweens.MakeSequence();
  seq->Append(tc);
  // Appending hands tc to the sequence, so a lookup by id no longer finds it although it is still
  // active.
  EXPECT_FALSE(tweens.IsTweening("other"));
  EXPECT_EQ(tweens.Kill("other"), 0);
  EXPECT_TRUE(tc->IsActive());
}

TEST_F(TweenIdTest, KillByIdFromACallbackDuringUpdate) {
  tc->OnUpdate([this] { tweens.Kill("pair"); });
  Step(1);
  EXPECT_FALSE(ta->IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1);
  // tc's callback keeps running on later frames, where the kill finds nothing more, and tc still
  // reaches its end.
  Step(10);
  EXPECT_EQ(c, 1);
}

TEST_F(TweenIdTest, KillTargetStopsOnlyThatTargetsTweens) {
  Trackable target;
  tb->SetTarget(&target);
  EXPECT_EQ(tweens.KillTarget(&target), 1);
  EXPECT_FALSE(tb->IsActive());
  EXPECT_TRUE(ta->IsActive());
  // ta and tc have no target, yet a null target does not match them.
  EXPECT_EQ(tweens.KillTarget(nullptr), 0);
}

TEST_F(TweenIdTest, KillAllWithCompleteEndsEverything) {
  tweens.KillAll(true);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace platform
