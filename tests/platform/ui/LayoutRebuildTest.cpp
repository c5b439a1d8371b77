// Layout groups rebuild in the frame after something they read changed, and not otherwise.

#include "platform/ui/LayoutGroup.h"

#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace platform {
namespace {

// Counts how often a layout group arranges its children, to show which changes trigger a rebuild.
// CountingList bumps this counter and then does the real layout; the fixture loads one as the list
// under test, and Rebuilds zeroes the counter, runs one frame and returns the count. Each entry of
// the case table applies one change between two such counts. The counter is global because the
// component is created by the scene loader, so read it through Rebuilds, which drops whatever
// earlier frames or tests left in it.
int arranged = 0;

class CountingList : public ComponentOf<CountingList, LinearLayoutGroup> {
 public:
  void Arrange() override {
    ++arranged;
    LinearLayoutGroup::Arrange();
  }

 protected:
  bool IsVertical() const override { return true; }
};

// Canvas/Panel/List stacks A, B (holding Deep) and C; the list stretches across the panel.
class LayoutRebuildTest : public testing::UiTest {
 public:
  // The type is registered before Load because the JSON names it as a component.
  LayoutRebuildTest() {
    components.Register<CountingList>("CountingList");
    Load(testing::CanvasWith(R"([{"name": "Panel", "size": [600, 800], "children": [
        {"name": "List", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0],
         "components": [{"type": "CountingList", "spacing": 10}],
         "children": [{"name": "A", "size": [100, 50]},
                      {"name": "B", "size": [100, 50], "children": [{"name": "Deep", "size": [10, 10]}]},
                      {"name": "C", "size": [100, 50]}]}]}])"));
    Frame();
    // The second frame takes up the check that follows a rebuild which moved something, so tests
    // start from a settled layout.
    Frame();
  }
  Node& Panel() { return At("Canvas/Panel"); }
  void FlushDestroyed() { scene->FlushDestroyed(); }
  // With no argument this is the list itself, otherwise the child at that path below it, such as
  // "B/Deep".
  Node& List(const std::string& child = "") { return At("Canvas/Panel/List" + (child.empty() ? "" : "/" + child)); }
  // Rebuilds during one frame.
  int Rebuilds() {
    arranged = 0;
    Frame();
    return arranged;
  }
};

// One change and whether the next frame must rebuild for it. The change gets the fixture as an
// argument and works through its public helpers, since the lambdas are not members of it.
struct RebuildCase {
  const char* name;
  std::function<void(LayoutRebuildTest&)> change;
  bool rebuilds;
};
// GoogleTest finds this by argument-dependent lookup and prints the name, instead of the raw bytes
// of the struct.
void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.name; }

const RebuildCase RebuildCases[] = {
    {"NothingChanged", [](LayoutRebuildTest&) {}, false},
    {"ChildResized", [](LayoutRebuildTest& t) { t.List("B").SetSizeDelta({100, 80}); }, true},
    {"ChildDeactivated", [](LayoutRebuildTest& t) { t.List("A").SetActive(false); }, true},
    {"ChildReordered", [](LayoutRebuildTest& t) { t.List("C").SetAsFirstSibling(); }, true},
    {"ChildAdded", [](LayoutRebuildTest& t) { t.List().CreateChild("D")->SetSizeDelta({100, 50}); }, true},
    {"ChildDestroyed", [](LayoutRebuildTest& t) {
       t.List("A").Destroy();
       // Completes the removal inside the change, so that the counted frame starts with the child
       // already gone.
       t.FlushDestroyed();
     }, true},
    {"ChildMovedByCode", [](LayoutRebuildTest& t) { t.List("A").SetAnchoredPosition({300, -300}); }, true},
    {"ChildPivotChanged", [](LayoutRebuildTest& t) { t.List("A").SetPivot({0, 0}); }, true},
    {"ParentResizedAStretchedList", [](LayoutRebuildTest& t) { t.Panel().SetSizeDelta({500, 800}); }, true},
    {"SpacingChanged", [](LayoutRebuildTest& t) { t.List().GetComponent<CountingList>()->SetSpacing(20); }, true},
    {"GroupDisabledAndEnabled", [](LayoutRebuildTest& t) {
       // The group ends in the state it started in, yet enabling it must still cause a rebuild.
       t.List().GetComponent<CountingList>()->SetEnabled(false);
       t.List().GetComponent<CountingList>()->SetEnabled(true);
     }, true},
    {"ChildScaledOrTurned", [](LayoutRebuildTest& t) {
       // Scale and rotation are not among the things the group reads; the same goes below for a
       // grandchild, as B keeps its own size when Deep changes.
       t.List("A").SetLocalScale({2, 2, 1});
       t.List("A").SetLocalRotation(30);
     }, false},
    {"GrandchildMovedAndResized", [](LayoutRebuildTest& t) {
       t.List("B/Deep").SetAnchoredPosition({40, 40});
       t.List("B/Deep").SetSizeDelta({30, 30});
     }, false},
    {"ChildSetToTheSameSize", [](LayoutRebuildTest& t) { t.List("B").SetSizeDelta({100, 50}); }, false},
};

class LayoutRebuild : public LayoutRebuildTest, public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(LayoutRebuild, RunsOnlyAfterAChangeItReads) {
  // A rebuild still pending here would be counted as the effect of the change, so the test stops
  // at once.
  ASSERT_EQ(Rebuilds(), 0) << "settled before the change";
  GetParam().change(*this);
  // Asks whether there was a rebuild at all, not how many the frame needed.
  EXPECT_EQ(Rebuilds() > 0, GetParam().rebuilds);
  Frame();  // a rebuild that moved something is checked once more
  EXPECT_EQ(Rebuilds(), 0) << "settled again";
}

INSTANTIATE_TEST_SUITE_P(LayoutGroups, LayoutRebuild, ::testing::ValuesIn(RebuildCases),
                         [](const ::testing::TestParamInfo<RebuildCase>& info) { return info.param.name; });

TEST_F(LayoutRebuildTest, RebuildPutsBackAChildMovedByCodeAndFollowsResizedChildren) {
  const Vec2 placed = List("A").AnchoredPosition();
  List("A").SetAnchoredPosition({300, -300});
  List("A").SetSizeDelta({100, 90});
  Frame();
  // Centre pivots: A's centre 45 below the top, B's 90 + 10 + 25 below it.
  EXPECT_EQ(List("A").AnchoredPosition(), (Vec2{placed.x, -45}));
  EXPECT_FLOAT_EQ(List("B").AnchoredPosition().y, -125) << "B follows A's new height";
}

}  // namespace
}  // namespace platform
