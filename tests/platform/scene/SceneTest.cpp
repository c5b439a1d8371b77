/*
 * Builds small scenes in code or from JSON text and checks how nodes and components behave in
 * them: when lifecycle calls come, when destroyed nodes go, how paths, copies and layout resolve,
 * and how the loader reports faults. Probe components write their calls to a shared journal, which
 * the fixture points at its own log while a test runs. Tests of order drive the scene by hand with
 * RunUpdate and FlushDestroyed and compare that log with the expected sequence. Because the log
 * gathers everything since the test began, a test clears it where only later calls matter.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/PropertyReader.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Records every lifecycle call as "<node>.<event>".
std::vector<std::string>* journal = nullptr;

class Probe : public ComponentOf<Probe> {
 public:
  Node* target = nullptr;  // a reference that Instantiate must remap
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Replaces the target with what the remap gives for it: the copied node if the target lies
  // inside the copied tree, the same node if it lies outside.
  void RemapReferences(const NodeRemap& remap) override { target = remap(target); }
  void Load(PropertyReader& reader) override { reader.ReadNode("target", target); }

 private:
  // Writes nothing when no journal is set, so a Probe can also be used outside a running test.
  void Note(const char* what) {
    if (journal) journal->push_back(GetNode()->Name() + "." + what);
  }
};

// The journal is global and the log belongs to one test, so the pointer is cleared before the log
// goes. Scenes are local to the test bodies and end before TearDown, so calls made while they are
// torn down still find a live log.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> log;
};

TEST_F(SceneTest, LifecycleRunsAwakeEnableThenStartBeforeFirstUpdateInTreeOrder) {
  Scene scene("s");
  auto root = std::make_unique<Node>("A");
  root->AddComponent<Probe>();
  root->CreateChild("B")->AddComponent<Probe>();
  EXPECT_TRUE(log.empty()) << "nothing wakes outside a scene";
  scene.AddRoot(std::move(root));
  // A node is awake and enabled before its child wakes; the two events do not run as separate
  // passes over the tree.
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  log.clear();
  scene.RunUpdate();
  scene.RunUpdate();
  // Both Starts come before the first Update, and the second frame brings no further Start.
  EXPECT_EQ(log, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.Update", "B.Update"}));
}

TEST_F(SceneTest, InactiveNodesAwakeOnlyWhenActivatedAndDisableOnDeactivation) {
  Scene scene("s");
  Node* a = scene.CreateRoot("A");
  Node* b = a->CreateChild("B");
  b->SetActive(false);
  b->AddComponent<Probe>();
  // A frame passes while B is inactive, to show that B gets neither Awake nor Start from it.
  scene.RunUpdate();
  EXPECT_TRUE(log.empty());
  b->SetActive(true);
  a->SetActive(false);
  a->SetActive(true);
  // Switching A, which has no component itself, disables and enables B below it. Awake is not
  // repeated: it comes once, at B's first activation.
  EXPECT_EQ(log, (std::vector<std::string>{"B.Awake", "B.OnEnable", "B.OnDisable", "B.OnEnable"}));
}

TEST_F(SceneTest, DestructionIsDeferredToTheEndOfTheFrame) {
  Scene scene("s");
  Node* a = scene.CreateRoot("A");
  Node* b = a->CreateChild("B");
  b->AddComponent<Probe>();
  // The handle turns false once the node is gone, so it can be asked where the plain pointer b can
  // no longer be used.
  Handle<Node> handle(b);
  b->Destroy();
  scene.RunUpdate();  // still updates in the frame it was destroyed
  ASSERT_TRUE(handle);
  scene.FlushDestroyed();
  EXPECT_FALSE(handle);
  EXPECT_EQ(a->ChildCount(), 0);
  EXPECT_EQ(log.back(), "B.OnDestroy");
}

TEST_F(SceneTest, NodesCreatedDuringUpdateStartNextFrame) {
  class Spawner : public ComponentOf<Spawner> {
   public:
    void Update() override {
      // The flag keeps this to one child. Without it the second frame would add another Late,
      // whose Awake and OnEnable would join the log.
      if (!spawned) GetNode()->CreateChild("Late")->AddComponent<Probe>();
      spawned = true;
    }
    bool spawned = false;
  };
  Scene scene("s");
  scene.CreateRoot("A")->AddComponent<Spawner>();
  scene.RunUpdate();
  // The new node wakes at once, inside the running update, but its Start and first Update wait for
  // the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
  scene.RunUpdate();
  EXPECT_EQ(log.back(), "Late.Update");
}

TEST_F(SceneTest, PathLookupFindsDescendantsAndReportsMissingAsNull) {
  Scene scene("s");
  Node* canvas = scene.CreateRoot("Canvas");
  Node* gold = canvas->CreateChild("TopBg")->CreateChild("GoldBg");
  EXPECT_EQ(scene.Find("Canvas/TopBg/GoldBg"), gold);
  EXPECT_EQ(canvas->Find("TopBg/GoldBg"), gold);
  // A ".." steps up to the parent, so the path leads from GoldBg to TopBg and back. Paths given to
  // a node start below it, while those given to the scene start with a root's name.
  EXPECT_EQ(gold->Find("../GoldBg"), gold);
  EXPECT_EQ(canvas->Find("TopBg/Missing"), nullptr);
  EXPECT_EQ(gold->Path(), "Canvas/TopBg/GoldBg");
  EXPECT_EQ(canvas->FindChecked("Nope/Deeper"), nullptr);
}

TEST_F(SceneTest, InstantiateCopiesComponentsAndRemapsInnerReferences) {
  Scene scene("s");
  Node* parent = scene.CreateRoot("Parent");
  // Outside and Row stand in no scene, so they do not wake, and the log holds the calls of the
  // copy alone.
  Node outside("Outside");
  Node original("Row");
  Node* label = original.CreateChild("Label");
  auto* probe = original.AddComponent<Probe>();
  probe->target = label;
  auto* probe2 = label->AddComponent<Probe>();
  probe2->target = &outside;

  Node* copy = Instantiate(original, parent);
  auto* copiedProbe = copy->GetComponent<Probe>();
  ASSERT_NE(copiedProbe, probe);
  EXPECT_EQ(copiedProbe->target, copy->Find("Label"));
  EXPECT_EQ(copy->Find("Label")->GetComponent<Probe>()->target, &outside);
  EXPECT_EQ(log, (std::vector<std::string>{"Row.Awake", "Row.OnEnable", "Label.Awake", "Label.OnEnable"}));
}

TEST_F(SceneTest, AnchoredLayoutAndWorldTransformsAgree) {
  Scene scene("s");
  Node* canvas = scene.CreateRoot("Canvas");
  canvas->SetSizeDelta({1080, 1920});
  Node* top = canvas->CreateChild("Top");
  top->SetAnchors({0, 1}, {1, 1});  // stretched along the top edge
  top->SetPivot({0.5f, 1});
  top->SetSizeDelta({0, 200});
  EXPECT_EQ(top->Size(), (Vec2{1080, 200}));
  // The pivot is at Top's upper edge, which lies on the canvas's upper edge: 1920 / 2 = 960 above
  // the centre.
  EXPECT_EQ(top->Position().XY(), (Vec2{0, 960}));

  Node* child = top->CreateChild("Child");
  // The scales cancel: 2 under Top's 0.5 makes 1 in the world, the value expected again after the
  // move to Other, which is not scaled.
  child->SetLocalScale({2, 2, 1});
  top->SetLocalScale({0.5f, 0.5f, 1});
  child->SetPosition({100, 100});
  EXPECT_NEAR(child->Position().x, 100, 1e-3);
  EXPECT_NEAR(child->Position().y, 100, 1e-3);

  Node* other = canvas->CreateChild("Other");
  other->SetAnchoredPosition({-300, 0});
  child->SetParent(other, true);
  EXPECT_NEAR(child->Position().x, 100, 1e-3);
  EXPECT_NEAR(child->LossyScale().x, 1, 1e-5);
}

TEST_F(SceneTest, LoaderResolvesReferencesThatPointForwards) {
  ComponentRegistry components;
  components.Register<Probe>("Probe");
  ActionRegistry actions;
  SceneLoader loader(components, actions);
  auto result = loader.LoadSceneFromText(R"({
    "name": "T",
    "roots": [{"name": "Canvas", "children": [
      {"name": "A", "components": [{"type": "Probe", "target": "Canvas/B/Deep"}]},
      {"name": "B", "children": [{"name": "Deep", "active": false}]}
    ]}]})",
                                         "inline");
  ASSERT_TRUE(result.Ok());
  auto* probe = result.scene->Find("Canvas/A")->GetComponent<Probe>();
  // A comes before B in the text, so the target can only be found once the whole tree stands. An
  // inactive node is found as well.
  EXPECT_EQ(probe->target, result.scene->Find("Canvas/B/Deep"));
  EXPECT_FALSE(probe->target->ActiveSelf());
}

TEST_F(SceneTest, LoaderErrorsNameTheFileNodeAndProperty) {
  ComponentRegistry components;
  components.Register<Probe>("Probe");
  ActionRegistry actions;
  SceneLoader loader(components, actions);
  auto result = loader.LoadSceneFromText(R"({"roots": [{"name": "Canvas", "children": [
      {"name": "A", "components": [{"type": "Probe", "target": "Canvas/Nowhere"}, {"type": "Ghost"}]}]}]})",
                                         "game.json");
  EXPECT_FALSE(result.Ok());
  ASSERT_EQ(result.errors.size(), 2u);
  // The unknown type is reported first although it stands later in the text, because targets are
  // looked up after the tree has been read. One fault does not keep the other from being reported.
  EXPECT_EQ(result.errors[0], "game.json: Canvas/A: unknown component type \"Ghost\"");
  EXPECT_EQ(result.errors[1], "game.json: Canvas/A: Probe.target: no node \"Canvas/Nowhere\"");
}

}  // namespace
}  // namespace platform
