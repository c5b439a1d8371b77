/*
 * Checks how a sequence lays tweens and callbacks out on one timeline and plays them forwards,
 * backwards, in loops and by jumps. The tests build a sequence with the `tweens` runner, move time
 * with Step, then read the tweened floats or the fixture's `journal`, where Note callbacks leave
 * their text in firing order. A default step is 0.125 s, so four steps make half a second, and
 * positions such as 0.5 are hit without rounding. The dialog fixture shares one paused, reusable
 * sequence among the tests about reversing direction.
 */
#include "platform/tween/Sequence.h"

#include "tests/platform/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using Journal = std::vector<std::string>;
using testing::TweenTest;

using SequenceTest = TweenTest;

// The timeline: x runs 0 to 1, y joins it at 0 and ends at 0.5, the gap lasts until 1.5 and z runs
// 1.5 to 2.5. Insert places w at 0.25 to 0.75 without moving the rest, so at 0.5 s it is halfway.
TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceContentsOnTheTimeline) {
  float x = 0, y = 0, z = 0, w = 0;
  auto seq = tweens.MakeSequence();
  seq->Append(Linear(x, 1, 1)).Join(Linear(y, 1, 0.5f)).AppendInterval(0.5f).Append(Linear(z, 1, 1));
  seq->Insert(0.25f, Linear(w, 1, 0.5f));
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
  Step(4);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_FLOAT_EQ(w, 0.5f);
  EXPECT_EQ(z, 0);
  Step(12);
  EXPECT_FLOAT_EQ(z, 0.5f);
  EXPECT_EQ(tweens.ActiveCount(), 1) << "contents belong to the sequence";
}

TEST_F(SequenceTest, ADelayOfAContainedTweenShiftsItsStart) {
  float x = 0;
  auto seq = tweens.MakeSequence();
  auto tween = Linear(x, 1, 1);
  tween->SetDelay(0.5f);
  seq->Append(tween);
  EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
  // Six steps reach 0.75 s; the tween starts at 0.5, so it is a quarter through.
  Step(6);
  EXPECT_FLOAT_EQ(x, 0.25f);
}

// Items are added out of time order on purpose. The second round covers the whole sequence in one
// 10 s frame, which must fire the same notes in the same order as twelve short frames.
TEST_F(SequenceTest, CallbacksAndCompletionsFireInTimeOrderWhateverTheFrameLength) {
  for (float frame : {Frame, 10.0f}) {
    journal.clear();
    float x = 0;
    auto seq = tweens.MakeSequence();
    seq->InsertCallback(1.0f, Note("at 1"));
    seq->InsertCallback(0.5f, Note("at 0.5"));
    auto tween = Linear(x, 1, 0.75f);
    tween->OnComplete(Note("tween ends at 0.75"));
    seq->Insert(0, tween);
    seq->InsertCallback(0, Note("at 0"));
    seq->OnComplete(Note("sequence ends"));
    Step(frame == Frame ? 12 : 1, frame);
    EXPECT_EQ(journal, (Journal{"at 0", "at 0.5", "tween ends at 0.75", "at 1", "sequence ends"}))
        << "frame " << frame;
  }
}

// The earlier tween takes x from 0 to 10, then the later one goes from 10 to 20, so 1.5 s gives
// 15. If the later tween had read its start value when it was inserted, it would run from 0 and
// give 10.
TEST_F(SequenceTest, TweensInsertedOutOfOrderPlayInTimeOrderWhateverTheFrameLength) {
  for (int frames : {12, 1}) {
    float x = 0;
    auto seq = tweens.MakeSequence();
    seq->Insert(1, Linear(x, 20, 1));  // starts from wherever the earlier tween left x
    seq->Insert(0, Linear(x, 10, 1));
    Step(1, 1.5f / float(frames) * 1.0f);
    Step(frames - 1, 1.5f / float(frames));
    EXPECT_FLOAT_EQ(x, 15) << frames << " frames";
    tweens.KillAll();
  }
}

// A dialog that opens by playing its sequence forwards and closes by playing it backwards; the
// sequence's OnRewind deactivates it.
class DialogSequenceTest : public TweenTest {
 protected:
  // Auto-kill is off because a finished sequence must stay usable for closing. The pause keeps it
  // at its start until Open is called.
  DialogSequenceTest() {
    seq = tweens.MakeSequence();
    seq->Append(Linear(scale, 1, 0.5f)).Join(Linear(alpha, 1, 0.25f));
    seq->SetAutoKill(false);
    seq->OnRewind([this] {
      active = false;
      ++rewinds;
    });
    seq->Pause();
  }
  void Open() {
    active = true;
    seq->PlayForward();
  }
  void Close() { seq->PlayBackwards(); }

  std::shared_ptr<Sequence> seq;
  float scale = 0, alpha = 0;
  bool active = false;
  int rewinds = 0;
};

TEST_F(DialogSequenceTest, StaysPutUntilOpened) {
  Step(8);
  EXPECT_EQ(scale, 0);
  EXPECT_TRUE(seq->IsActive());
}

// Opening takes 4 steps, so Step(8) also checks that it rests at its end. Two steps into closing
// the position is 0.25 s: scale is at half, while alpha, which spans only 0 to 0.25, is still
// full.
TEST_F(DialogSequenceTest, OpensFullyAndClosesFullyWithOneRewindEachTime) {
  for (int round = 1; round <= 2; ++round) {
    Open();
    Step(8);
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(alpha, 1);
    EXPECT_TRUE(seq->IsComplete());
    EXPECT_TRUE(seq->IsActive()) << "kept alive at its end";
    Close();
    Step(2);
    EXPECT_FLOAT_EQ(scale, 0.5f);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_TRUE(active);
    Step(6);
    EXPECT_EQ(scale, 0);
    EXPECT_EQ(alpha, 0);
    EXPECT_FALSE(active);
    EXPECT_EQ(rewinds, round);
  }
}

TEST_F(DialogSequenceTest, ReopenedBeforeReachingTheStartNeverGetsTheRewind) {
  Open();
  Step(8);
  Close();
  // Three steps back from 0.5 s leave 0.125 s, one step short of the start, so the rewind is as
  // close as it can be without firing.
  Step(3);
  Open();
  Step(40);
  EXPECT_EQ(scale, 1);
  EXPECT_TRUE(active);
  EXPECT_EQ(rewinds, 0);
}

// No step lies between Close and Open, so the position never leaves the end and only the direction
// changes twice.
TEST_F(DialogSequenceTest, ReopenedInTheFrameItWasClosedNeverGetsTheRewind) {
  Open();
  Step(8);
  Close();
  Open();
  Step(40);
  EXPECT_TRUE(active);
  EXPECT_EQ(rewinds, 0);
}

TEST_F(DialogSequenceTest, ClosedHalfwayThroughOpeningRewindsFromThere) {
  Open();
  Step(2);
  EXPECT_FLOAT_EQ(scale, 0.5f);
  // Closing turns around at 0.25 s instead of first jumping to the end, so two steps are enough to
  // reach the start.
  Close();
  Step(1);
  EXPECT_FLOAT_EQ(scale, 0.25f);
  EXPECT_FLOAT_EQ(alpha, 0.5f);
  Step(1);
  EXPECT_EQ(scale, 0);
  EXPECT_EQ(alpha, 0);
  EXPECT_FALSE(active);
  EXPECT_EQ(rewinds, 1);
  Step(8);
  EXPECT_EQ(rewinds, 1) << "standing at the start is no new rewind";
}

// Pause must keep the direction as well as the position: Play goes on backwards from 0.25 s and
// reaches the start in two steps.
TEST_F(DialogSequenceTest, PausedWhileClosingStandsStill) {
  Open();
  Step(8);
  Close();
  Step(2);
  seq->Pause();
  Step(8);
  EXPECT_FLOAT_EQ(scale, 0.5f);
  EXPECT_TRUE(active);
  seq->Play();
  Step(2);
  EXPECT_FALSE(active) << "Play resumes backwards";
}

TEST_F(SequenceTest, RestartReplaysContentsAndCallbacksWithoutRewind) {
  float x = 0;
  int rewinds = 0;
  auto seq = tweens.MakeSequence();
  seq->InsertCallback(0, Note("start")).Append(Linear(x, 1, 1)).AppendCallback(Note("end"));
  seq->SetAutoKill(false).OnRewind([&] { ++rewinds; });
  Step(10);
  // Restart resets x at once, without a step, and lets the callbacks fire again. Unlike reaching
  // the start by playing backwards, it must not report a rewind.
  seq->Restart();
  EXPECT_EQ(x, 0);
  Step(4);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Step(4);
  EXPECT_EQ(journal, (Journal{"start", "end", "start", "end"}));
  EXPECT_EQ(rewinds, 0);
}

// A forward jump fires the callbacks it passes, here the one at 0.5. The jump back to 0.25 fires
// nothing, but the callback is then ahead again and fires a second time on the way to the end.
TEST_F(SequenceTest, GotoMovesContentsAndFiresCallbacksCrossedForwards) {
  float x = 0;
  auto seq = tweens.MakeSequence();
  seq->Append(Linear(x, 1, 1)).InsertCallback(0.5f, Note("half"));
  seq->SetAutoKill(false);
  seq->Goto(0.75f);
  EXPECT_FLOAT_EQ(x, 0.75f);
  EXPECT_EQ(journal, (Journal{"half"}));
  Step(4);
  EXPECT_FLOAT_EQ(x, 0.75f) << "Goto pauses";
  seq->Goto(0.25f);
  EXPECT_FLOAT_EQ(x, 0.25f);
  seq->PlayForward();
  Step(6);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(journal, (Journal{"half", "half"})) << "moving back before a callback re-arms it";
}

// Both tweens write x, so playing back must undo them in reverse order: from 15 at 1.5 s down
// through 10 to 5 at 0.5 s, and finally to the 0 that the first tween started from.
TEST_F(SequenceTest, BackwardsLeavesTheEarliestValueOnASharedProperty) {
  float x = 0;
  auto seq = tweens.MakeSequence();
  seq->Append(Linear(x, 10, 1)).Append(Linear(x, 20, 1));
  seq->SetAutoKill(false);
  Step(12);
  EXPECT_FLOAT_EQ(x, 15);
  seq->PlayBackwards();
  Step(8);
  EXPECT_FLOAT_EQ(x, 5);
  Step(8);
  EXPECT_EQ(x, 0);
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksEachLoop) {
  float x = 0;
  auto seq = tweens.MakeSequence();
  seq->InsertCallback(0, Note("loop")).Append(Linear(x, 1, 1));
  seq->SetLoops(3, LoopType::Restart);
  // Ten steps are 1.25 s, a quarter into the second loop. Twenty more pass the total of 3 s, where
  // the sequence ends and is removed.
  Step(10);
  EXPECT_FLOAT_EQ(x, 0.25f);
  Step(20);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(journal, (Journal{"loop", "loop", "loop"}));
  EXPECT_FALSE(seq->IsActive());
}

// The second loop runs in reverse: 1.5 s is halfway back, and 2 s ends at the starting value 0.
TEST_F(SequenceTest, YoyoLoopsPlayContentsBackOnOddLoops) {
  float x = 0;
  auto seq = tweens.MakeSequence();
  seq->Append(Linear(x, 1, 1)).SetLoops(2, LoopType::Yoyo);
  Step(12);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Step(8);
  EXPECT_EQ(x, 0);
}

// A plain Kill leaves x where it was at 0.25 s and calls neither the contained tween's completion
// nor the sequence's.
TEST_F(SequenceTest, KillingASequenceKillsItsContentsSilently) {
  float x = 0;
  int completes = 0;
  auto seq = tweens.MakeSequence();
  auto tween = Linear(x, 1, 1);
  tween->OnComplete([&] { ++completes; });
  seq->Append(tween).OnComplete([&] { ++completes; });
  Step(2);
  seq->Kill();
  EXPECT_FALSE(tween->IsActive());
  Step(10);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, KillWithCompleteRunsEverythingInOrder) {
  float x = 0;
  auto seq = tweens.MakeSequence();
  seq->AppendCallback(Note("a")).Append(Linear(x, 1, 1)).AppendCallback(Note("b"));
  seq->OnComplete(Note("done"));
  // Killed before any step was taken, so completing has to run the whole timeline from 0,
  // callbacks included.
  seq->Kill(true);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(journal, (Journal{"a", "b", "done"}));
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsItAtOnce) {
  float x = 0;
  std::shared_ptr<Sequence> seq = tweens.MakeSequence();
  // The callback and the tween share the time 0.5, and the callback was added first, so it runs
  // first. It captures `seq` by reference; a copied pointer held in the sequence's own callback
  // would keep the sequence alive.
  seq->InsertCallback(0.5f, [&] { seq->Kill(); }).Insert(0.5f, Linear(x, 1, 1));
  Step(20);
  EXPECT_EQ(x, 0) << "the tween placed after the callback never starts";
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The callback sits at the very end of the 0.5 s timeline. What it appends extends the timeline to
// 1.5 s, so the sequence must look at its length again after callbacks before it completes.
TEST_F(SequenceTest, CallbackMayAddToItsSequenceWhilePlaying) {
  float x = 0;
  std::shared_ptr<Sequence> seq = tweens.MakeSequence();
  seq->AppendInterval(0.5f).AppendCallback([&] { seq->Append(Linear(x, 1, 1)); });
  Step(8);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Step(8);
  EXPECT_EQ(x, 1);
}

// Once appended, a tween is driven by its sequence alone: Pause, Goto and Kill on it change
// nothing, and it still stands at 0.5 after four steps.
TEST_F(SequenceTest, ContainedTweensIgnoreTheirOwnControls) {
  float x = 0;
  auto seq = tweens.MakeSequence();
  auto tween = Linear(x, 1, 1);
  seq->Append(tween);
  tween->Pause();
  tween->Goto(0.9f);
  tween->Kill();
  EXPECT_EQ(x, 0);
  Step(4);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_TRUE(tween->IsActive());
}

// Refused here are a tween owned by another sequence, null, the sequence itself and a killed
// tween. A refused Append still returns the sequence, so chaining goes on, and the duration stays
// 0.
TEST_F(SequenceTest, RefusesTweensThatCannotBelongToIt) {
  float x = 0;
  auto first = tweens.MakeSequence();
  auto second = tweens.MakeSequence();
  auto tween = Linear(x, 1, 1);
  first->Append(tween);
  second->Append(tween).Append(nullptr).Append(second);
  auto killed = Linear(x, 1, 1);
  killed->Kill();
  second->Append(killed);
  EXPECT_EQ(second->Duration(), 0);
  first->Append(second);
  second->Append(Linear(x, 1, 1));
  EXPECT_EQ(second->Duration(), 0) << "a contained sequence takes no more contents";
}

// An endless tween would give the sequence no end, so it counts as a single loop of 1 s and the
// callback after it is reached.
TEST_F(SequenceTest, EndlessTweenPlaysOneLoopInASequence) {
  float x = 0;
  auto seq = tweens.MakeSequence();
  auto tween = Linear(x, 1, 1);
  tween->SetLoops(-1);
  seq->Append(tween).AppendCallback(Note("after"));
  EXPECT_FLOAT_EQ(seq->Duration(), 1);
  Step(10);
  EXPECT_EQ(journal, (Journal{"after"}));
}

// The inner sequence fills 0 to 1 s of the outer one. At 0.75 s its second tween is halfway, and
// playing the outer one back from 1.5 s must also rewind the inner contents.
TEST_F(SequenceTest, SequencesNest) {
  float x = 0, y = 0, z = 0;
  auto inner = tweens.MakeSequence();
  inner->Append(Linear(x, 1, 0.5f)).Append(Linear(y, 1, 0.5f));
  auto outer = tweens.MakeSequence();
  outer->Append(inner).Append(Linear(z, 1, 1));
  outer->SetAutoKill(false);
  Step(6);
  EXPECT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 0.5f);
  Step(6);
  EXPECT_FLOAT_EQ(z, 0.5f);
  outer->PlayBackwards();
  Step(12);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(z, 0);
}

TEST_F(SequenceTest, RealTimeSequencePlaysAtTimeScaleZero) {
  float x = 0, y = 0;
  auto real = tweens.MakeSequence();
  real->Append(Linear(x, 1, 1)).SetTimeBase(TimeBase::Unscaled);
  auto game = tweens.MakeSequence();
  game->Append(Linear(y, 1, 1));
  // The first argument is scaled time, the second real time: only the unscaled sequence advances,
  // by 4 × 0.125 = 0.5 s.
  for (int i = 0; i < 4; ++i) tweens.Update(0, Frame);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(y, 0);
}

}  // namespace
}  // namespace platform
