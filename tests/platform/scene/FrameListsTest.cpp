// The frame passes under changes made in the middle of a frame: which components each pass of the
// engine's frame reaches when a component activates, deactivates, destroys, reorders, reparents,
// enables or creates nodes from inside FixedUpdate, Update or LateUpdate. A pass reaches what was
// active when it began and is still active and enabled when its turn comes; a change of order
// shows from the next pass; destruction waits for the end of the frame.

#include "platform/scene/Scene.h"

#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<std::string> journal;  // "<phase> <node>"

enum class When { FixedUpdate, Update, LateUpdate };

class Probe : public ComponentOf<Probe> {
 public:
  // Runs once, at the probe's next turn in `when`.
  void Act(When when, std::function<void()> action) {
    when_ = when;
    action_ = std::move(action);
  }
  void Start() override { Note("Start", When::Update, false); }
  void FixedUpdate() override { Note("Fixed", When::FixedUpdate, true); }
  void Update() override { Note("Update", When::Update, true); }
  void LateUpdate() override { Note("Late", When::LateUpdate, true); }
  void OnDestroy() override { Note("Destroy", When::Update, false); }

 private:
  void Note(const char* phase, When when, bool acts) {
    journal.push_back(std::string(phase) + " " + GetNode()->Name());
    if (acts && action_ && when == when_) std::exchange(action_, nullptr)();
  }
  When when_ = When::Update;
  std::function<void()> action_;
};

// The journal with runs of one phase joined: "Update A B; Late A B".
std::string Summary() {
  std::string out, phase;
  for (const std::string& entry : journal) {
    const std::string thisPhase = entry.substr(0, entry.find(' '));
    if (thisPhase != phase) {
      if (!out.empty()) out += "; ";
      out += thisPhase;
      phase = thisPhase;
    }
    out += entry.substr(entry.find(' '));
  }
  return out;
}

// Root/{A, B/{B1}, C, D}, each with a probe, started by one frame. Frames are 0.02 s: one
// fixed step each.
class FrameListsTest : public testing::Test {
 public:
  FrameListsTest() : game(Options()) {
    EXPECT_TRUE(game.Engine().LoadSceneFromText(R"({"name": "Frame", "roots": [{"name": "Root"}]})", "test"));
    scene = game.Engine().ActiveScene();
    platform::Node* root = scene->Find("Root");
    for (const char* name : {"A", "B", "C", "D"}) root->CreateChild(name)->AddComponent<Probe>();
    Node("B")->CreateChild("B1")->AddComponent<Probe>();
    game.Step();
    journal.clear();
  }

  static harness::HarnessOptions Options() {
    harness::HarnessOptions options;
    options.frameSeconds = 0.02f;
    return options;
  }
  platform::Node* Node(const std::string& path) { return scene->Find("Root/" + path); }
  Probe* ProbeOf(const std::string& path) { return Node(path)->GetComponent<Probe>(); }
  std::string NextFrame() {
    journal.clear();
    game.Step();
    return Summary();
  }

  harness::EngineHarness game;
  Scene* scene = nullptr;
};

using Change = std::function<void(FrameListsTest&)>;

struct MidFrameCase {
  const char* name;
  When when;  // A's pass that makes the change
  Change setUp;  // before the frame, may be empty
  Change change;
  const char* frame;      // the frame that made the change
  const char* nextFrame;  // the frame after it
};
void PrintTo(const MidFrameCase& c, std::ostream* os) { *os << c.name; }

const char* const Untouched = "Fixed A B B1 C D; Update A B B1 C D; Late A B B1 C D";

const MidFrameCase MidFrameCases[] = {
    {"DeactivatedNodeMissesTheRestOfTheFrame", When::Update, {},
     [](FrameListsTest& t) { t.Node("C")->SetActive(false); },
     "Fixed A B B1 C D; Update A B B1 D; Late A B B1 D", "Fixed A B B1 D; Update A B B1 D; Late A B B1 D"},
    {"DeactivatedParentTakesItsChildrenAlong", When::Update, {},
     [](FrameListsTest& t) { t.Node("B")->SetActive(false); },
     "Fixed A B B1 C D; Update A C D; Late A C D", "Fixed A C D; Update A C D; Late A C D"},
    {"ActivatedNodeJoinsAtTheNextPass", When::Update, [](FrameListsTest& t) { t.Node("C")->SetActive(false); },
     [](FrameListsTest& t) { t.Node("C")->SetActive(true); },
     "Fixed A B B1 D; Update A B B1 D; Late A B B1 C D", Untouched},
    {"DeactivatedAndReactivatedNodeKeepsItsTurn", When::Update, {},
     [](FrameListsTest& t) {
       t.Node("C")->SetActive(false);
       t.Node("C")->SetActive(true);
     },
     Untouched, Untouched},
    {"DestroyedNodeRunsToTheEndOfTheFrame", When::Update, {}, [](FrameListsTest& t) { t.Node("C")->Destroy(); },
     "Fixed A B B1 C D; Update A B B1 C D; Late A B B1 C D; Destroy C",
     "Fixed A B B1 D; Update A B B1 D; Late A B B1 D"},
    {"DestroyedParentTakesItsChildrenAtTheEnd", When::FixedUpdate, {},
     [](FrameListsTest& t) { t.Node("B")->Destroy(); },
     "Fixed A B B1 C D; Update A B B1 C D; Late A B B1 C D; Destroy B B1",
     "Fixed A C D; Update A C D; Late A C D"},
    {"ReorderedNodeTakesItsNewPlaceAtTheNextPass", When::Update, {},
     [](FrameListsTest& t) { t.Node("D")->SetAsFirstSibling(); },
     "Fixed A B B1 C D; Update A B B1 C D; Late D A B B1 C", "Fixed D A B B1 C; Update D A B B1 C; Late D A B B1 C"},
    {"ReparentedNodeTakesItsNewPlaceAtTheNextPass", When::Update, {},
     [](FrameListsTest& t) { t.Node("D")->SetParent(t.Node("B"), false); },
     "Fixed A B B1 C D; Update A B B1 C D; Late A B B1 D C", "Fixed A B B1 D C; Update A B B1 D C; Late A B B1 D C"},
    {"NodeMovedUnderAnInactiveParentStops", When::Update, [](FrameListsTest& t) { t.Node("B/B1")->SetActive(false); },
     [](FrameListsTest& t) { t.Node("D")->SetParent(t.Node("B/B1"), false); },
     "Fixed A B C D; Update A B C; Late A B C", "Fixed A B C; Update A B C; Late A B C"},
    {"EnabledComponentRunsInThePassThatEnabledIt", When::Update,
     [](FrameListsTest& t) { t.ProbeOf("C")->SetEnabled(false); },
     [](FrameListsTest& t) { t.ProbeOf("C")->SetEnabled(true); },
     "Fixed A B B1 D; Update A B B1 C D; Late A B B1 C D", Untouched},
    {"DisabledComponentMissesTheRestOfTheFrame", When::LateUpdate, {},
     [](FrameListsTest& t) { t.ProbeOf("C")->SetEnabled(false); },
     "Fixed A B B1 C D; Update A B B1 C D; Late A B B1 D", "Fixed A B B1 D; Update A B B1 D; Late A B B1 D"},
    {"NodeCreatedInUpdateStartsNextFrame", When::Update, {},
     [](FrameListsTest& t) { t.Node("B")->CreateChild("B2")->AddComponent<Probe>(); },
     Untouched, "Start B2; Fixed A B B1 B2 C D; Update A B B1 B2 C D; Late A B B1 B2 C D"},
    {"NodeDeactivatedInFixedUpdateMissesUpdate", When::FixedUpdate, {},
     [](FrameListsTest& t) { t.Node("D")->SetActive(false); },
     "Fixed A B B1 C; Update A B B1 C; Late A B B1 C", "Fixed A B B1 C; Update A B B1 C; Late A B B1 C"},
};

class MidFrameChange : public FrameListsTest, public testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrameChange, PassesReachWhatTheFrameOrderPromises) {
  const MidFrameCase& c = GetParam();
  if (c.setUp) {
    c.setUp(*this);
    game.Step();
  }
  ProbeOf("A")->Act(c.when, [this, &c] { c.change(*this); });
  EXPECT_EQ(NextFrame(), c.frame);
  EXPECT_EQ(NextFrame(), c.nextFrame);
}

INSTANTIATE_TEST_SUITE_P(FrameLists, MidFrameChange, testing::ValuesIn(MidFrameCases),
                         [](const testing::TestParamInfo<MidFrameCase>& info) { return info.param.name; });

// A component that overrides no phase costs the passes nothing after its first frame, and one
// added later to the same node still runs in tree order.
TEST_F(FrameListsTest, ComponentsWithoutAPhaseLeaveItsListAndOthersKeepTheirOrder) {
  class Idle : public ComponentOf<Idle> {};
  Node("A")->AddComponent<Idle>();
  game.Step();
  Node("A")->AddComponent<Probe>();
  game.Step();  // the new probe starts
  EXPECT_EQ(NextFrame(), "Fixed A A B B1 C D; Update A A B B1 C D; Late A A B B1 C D");
}

}  // namespace
}  // namespace platform
