// Idle components: passes skip them, waking one shows at once (also in a pass under way), and the
// flag survives everything that moves a component out of the frame lists and back.

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace platform {
namespace {

std::string ran;  // names of the probes whose Update ran, in order

class Probe : public ComponentOf<Probe> {
 public:
  std::function<void()> onUpdate;  // runs once, at the next Update
  void Update() override {
    ran += GetNode()->Name();
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

// Root/{A, B, C}, each with a started probe.
class FrameIdleTest : public ::testing::Test {
 public:
  FrameIdleTest() {
    root = scene.CreateRoot("Root");
    for (const char* name : {"A", "B", "C"}) root->CreateChild(name)->AddComponent<Probe>();
    Frame();
  }
  Probe& At(const char* name) { return *root->Find(name)->GetComponent<Probe>(); }
  // Update of one frame; the names of the probes that ran.
  std::string Frame() {
    ran.clear();
    scene.RunUpdate();
    return ran;
  }

  Scene scene{"Idle"};
  Node* root = nullptr;
};

struct IdleCase {
  const char* name;
  std::function<void(FrameIdleTest&)> change;
  const char* thisFrame;  // what runs in the frame after the change
  const char* nextFrame;
};
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

const IdleCase IdleCases[] = {
    {"NothingIdle", [](FrameIdleTest&) {}, "ABC", "ABC"},
    {"IdleIsSkipped", [](FrameIdleTest& t) { t.At("B").SetFrameIdle(true); }, "AC", "AC"},
    {"IdleAndWokenBeforeTheFrame",
     [](FrameIdleTest& t) {
       t.At("B").SetFrameIdle(true);
       t.At("B").SetFrameIdle(false);
     },
     "ABC", "ABC"},
    {"WokenByAnEarlierOneRunsInThatPass",
     [](FrameIdleTest& t) {
       t.At("B").SetFrameIdle(true);
       t.At("A").onUpdate = [&t] { t.At("B").SetFrameIdle(false); };
     },
     "ABC", "ABC"},
    {"WokenByALaterOneRunsFromTheNextPass",
     [](FrameIdleTest& t) {
       t.At("B").SetFrameIdle(true);
       t.At("C").onUpdate = [&t] { t.At("B").SetFrameIdle(false); };
     },
     "AC", "ABC"},
    {"IdlingItselfRunsToTheEndOfItsTurn",
     [](FrameIdleTest& t) { t.At("B").onUpdate = [&t] { t.At("B").SetFrameIdle(true); }; }, "ABC", "AC"},
    {"IdledByAnEarlierOneMissesThatPass",
     [](FrameIdleTest& t) { t.At("A").onUpdate = [&t] { t.At("B").SetFrameIdle(true); }; }, "AC", "AC"},
    {"IdleStaysIdleAfterItsNodeIsHiddenAndShown",
     [](FrameIdleTest& t) {
       t.At("B").SetFrameIdle(true);
       t.root->Find("B")->SetActive(false);
       t.root->Find("B")->SetActive(true);
     },
     "AC", "AC"},
    {"IdledWhileItsNodeIsHidden",
     [](FrameIdleTest& t) {
       t.root->Find("B")->SetActive(false);
       t.At("B").SetFrameIdle(true);
       t.root->Find("B")->SetActive(true);
     },
     "AC", "AC"},
    {"IdleMovedDuringThePass",
     [](FrameIdleTest& t) {
       t.At("B").SetFrameIdle(true);
       t.At("A").onUpdate = [&t] { t.root->Find("B")->SetAsLastSibling(); };
     },
     "AC", "AC"},
    {"WokenAfterSomethingLeftTheListsInThePass",
     [](FrameIdleTest& t) {
       t.At("C").SetFrameIdle(true);
       t.At("A").onUpdate = [&t] {
         t.root->Find("B")->SetActive(false);
         t.At("C").SetFrameIdle(false);
       };
     },
     "AC", "AC"},
    {"CopyOfAnIdleOneIsIdle",
     [](FrameIdleTest& t) {
       t.At("B").SetFrameIdle(true);
       Instantiate(*t.root->Find("B"), t.root)->SetName("D");
     },
     "AC", "AC"},
};

class FrameIdle : public FrameIdleTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(FrameIdle, PassesSkipIdleComponentsAndSeeAWakeAtOnce) {
  GetParam().change(*this);
  EXPECT_EQ(Frame(), GetParam().thisFrame);
  EXPECT_EQ(Frame(), GetParam().nextFrame);
}

INSTANTIATE_TEST_SUITE_P(Components, FrameIdle, ::testing::ValuesIn(IdleCases),
                         [](const ::testing::TestParamInfo<IdleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
