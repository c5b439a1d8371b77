// The object pool on plain nodes: reuse, the last-free-object rule, clearing, and the spare
// copies a pool keeps once it had to grow.

#include "farm/ObjectPool.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the copies made of it, so a test sees whether a spawn made a copy.
class CopyCounter : public platform::ComponentOf<CopyCounter> {
 public:
  // Declaring the copy constructor suppresses the implicit default one, which AddComponent needs
  // here.
  CopyCounter() = default;
  // The base has to be copied by name, or it would be default-constructed. Only copies count, so
  // adding the component to a template leaves the counter alone.
  CopyCounter(const CopyCounter& other) : ComponentOf(other), mark(other.mark) { ++copies; }
  // The counter is shared and never reset, so tests compare it with a value they read beforehand.
  static inline int copies = 0;
  int mark = 0;
};

// The pool lives for the whole process, so every test uses pool names of its own.
class ObjectPoolTest : public testing::Test {
 protected:
  // A scale other than 1 lets the tests tell a copy that keeps the template's size from one that
  // merely takes its parent's.
  ObjectPoolTest() { templateNode.SetLocalScale({2, 2, 1}); }
  ObjectPool& Pool() { return ObjectPool::Instance(); }
  // Counts entries rather than asking for presence, because a name can be listed more than once
  // after its pool was cleared.
  long NameCount(const std::string& name) const {
    const auto& names = ObjectPool::Instance().Names();
    return std::count(names.begin(), names.end(), name);
  }

  // These nodes die with each test, and the objects spawned under the parents die with them, while
  // the pool lives on.
  platform::Node templateNode{"Template"};
  platform::Node parentA{"A"};
  platform::Node parentB{"B"};
};

TEST_F(ObjectPoolTest, AnUnspawnedObjectIsHandedOutAgainUnderTheNewParent) {
  platform::Node* first = Pool().Spawn(&templateNode, "reuse", &parentA);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(NameCount("reuse"), 1);
  EXPECT_EQ(first->Parent(), &parentA);
  EXPECT_TRUE(first->ActiveSelf());
  Pool().Unspawn(first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Parent(), &parentA) << "an unspawned object keeps its place";
  platform::Node* again = Pool().Spawn(&templateNode, "reuse", &parentB);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(again->Parent(), &parentB);
  // Reuse must not register the object a second time.
  EXPECT_EQ(Pool().Objects("reuse").size(), 1u);
}

TEST_F(ObjectPoolTest, TheLastFreeObjectIsTheCandidate) {
  platform::Node* a = Pool().Spawn(&templateNode, "last", &parentA);
  platform::Node* b = Pool().Spawn(&templateNode, "last", &parentA);
  platform::Node* c = Pool().Spawn(&templateNode, "last", &parentA);
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  // The pool holds a, b, c in that order and b stays in use. Searching from the end gives c first,
  // then a, and no fourth object is made.
  Pool().Unspawn(a);
  Pool().Unspawn(c);
  EXPECT_EQ(Pool().Spawn(&templateNode, "last", &parentB), c);
  EXPECT_EQ(Pool().Spawn(&templateNode, "last", &parentB), a);
  EXPECT_EQ(Pool().Objects("last").size(), 3u);
}

TEST_F(ObjectPoolTest, UnspawnLeavesInactiveAndForeignObjectsAlone) {
  platform::Node* object = Pool().Spawn(&templateNode, "alone", &parentA);
  Pool().Unspawn(object);
  // The repeated call finds the object already inactive and must change nothing.
  Pool().Unspawn(object);
  EXPECT_FALSE(object->ActiveSelf());
  platform::Node* foreign = parentA.CreateChild("Foreign");
  Pool().Unspawn(foreign);
  EXPECT_TRUE(foreign->ActiveSelf()) << "an object of no pool is not touched";
  // There is nothing to check afterwards; the call just has to return.
  Pool().Unspawn(nullptr);
}

// The dead object sits after the free one, where the search from the end meets it first.
TEST_F(ObjectPoolTest, AnObjectDestroyedWithItsParentDropsOutOfItsPool) {
  platform::Node* kept = Pool().Spawn(&templateNode, "gone", &parentA);
  {
    // The inner scope destroys this parent, and its spawned child with it, without the pool being
    // told.
    platform::Node doomed{"Doomed"};
    ASSERT_NE(Pool().Spawn(&templateNode, "gone", &doomed), kept);
    // Freed only after the second spawn; freed earlier, it would have been handed out again and no
    // second object would exist.
    Pool().Unspawn(kept);
    EXPECT_EQ(Pool().Objects("gone").size(), 2u);
  }
  EXPECT_EQ(Pool().Objects("gone"), std::vector<platform::Node*>{kept});
  EXPECT_EQ(Pool().Spawn(&templateNode, "gone", &parentB), kept);
  EXPECT_EQ(Pool().Objects("gone"), std::vector<platform::Node*>{kept});
  // Unspawn ignores objects it doesn't know, so going inactive proves that dropping the dead entry
  // left this one's registration intact.
  Pool().Unspawn(kept);
  EXPECT_FALSE(kept->ActiveSelf()) << "the index still knows the object";
}

TEST_F(ObjectPoolTest, ANewCopyTakesTheTemplatesScaleInTheWorld) {
  // Under a parent of scale 0.5 the copy needs a local scale of 4 to measure 2 in the world, the
  // template's own size.
  parentA.SetLocalScale({0.5f, 0.5f, 1});
  platform::Node* object = Pool().Spawn(&templateNode, "scale", &parentA);
  EXPECT_FLOAT_EQ(object->LossyScale().x, 2.0f);
}

TEST_F(ObjectPoolTest, ClearingAPoolForgetsItButKeepsItsName) {
  Pool().Spawn(&templateNode, "cleared", &parentA);
  Pool().ClearPool("cleared");
  EXPECT_TRUE(Pool().Objects("cleared").empty());
  EXPECT_EQ(parentA.ChildCount(), 0) << "the pool's objects are destroyed";
  Pool().Spawn(&templateNode, "cleared", &parentA);
  EXPECT_EQ(NameCount("cleared"), 2) << "a pool created again is named again";
  // Clear empties every pool of the process, including those left by earlier tests, so the list of
  // names must end up empty.
  Pool().Clear();
  EXPECT_TRUE(Pool().Names().empty());
  EXPECT_TRUE(Pool().Objects("cleared").empty());
}

TEST_F(ObjectPoolTest, ASpawnWithoutTemplateOrParentGivesNothing) {
  EXPECT_EQ(Pool().Spawn(nullptr, "missing", &parentA), nullptr);
  EXPECT_EQ(Pool().Spawn(&templateNode, "missing", nullptr), nullptr);
  EXPECT_EQ(Pool().Spawn("no-such-template", nullptr, &parentA), nullptr);
}

// Spawns objects of pool `name` that stay in use until the pool keeps a spare (or, with
// `untilNoSpare`, until it keeps none); returns how many objects the pool then has.
size_t SpawnBusy(const platform::Node& templateNode, const std::string& name, platform::Node& parent,
                 bool untilNoSpare = false) {
  ObjectPool& pool = ObjectPool::Instance();
  // The comparison serves both directions: by default the loop runs while there is no spare, with
  // `untilNoSpare` while there is one. The limit of 100 ends it if the pool never gets there, and
  // the caller's checks then fail.
  for (int i = 0; i < 100 && (pool.SpareCount(name) > 0) == untilNoSpare; ++i) pool.Spawn(&templateNode, name, &parent);
  return pool.Objects(name).size();
}

TEST_F(ObjectPoolTest, AGrowingPoolKeepsSparesAndHandsThemOutWithoutACopy) {
  // Added before the first spawn, so every copy of the template carries the counter.
  templateNode.AddComponent<CopyCounter>();
  const int before = CopyCounter::copies;
  const size_t objects = SpawnBusy(templateNode, "spares", parentA);
  const size_t spares = Pool().SpareCount("spares");
  ASSERT_GT(spares, 0u) << "a pool that keeps growing makes spares";
  // Each object in use and each spare cost exactly one copy, so the two counts together must equal
  // the copies made.
  EXPECT_EQ(size_t(CopyCounter::copies - before), objects + spares);
  EXPECT_EQ(Pool().Objects("spares").size(), objects) << "a spare is no object of the pool yet";

  const int copies = CopyCounter::copies;
  platform::Node* spare = Pool().Spawn(&templateNode, "spares", &parentB);
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(CopyCounter::copies, copies) << "a spare is handed out without a copy";
  EXPECT_EQ(Pool().SpareCount("spares"), spares - 1);
  EXPECT_EQ(Pool().Objects("spares").size(), objects + 1);
  EXPECT_EQ(spare->Parent(), &parentB);
  EXPECT_TRUE(spare->ActiveSelf());
  // Spares skip the usual copying path, so this shows that handing one out also registers it for
  // Unspawn and later reuse.
  Pool().Unspawn(spare);
  EXPECT_FALSE(spare->ActiveSelf()) << "a spare handed out is a member like any other";
  EXPECT_EQ(Pool().Spawn(&templateNode, "spares", &parentA), spare) << "and is reused like any other";

  // The next spawn that finds neither a free object nor a spare makes its copy and spares in
  // proportion to the pool's size.
  const size_t used = SpawnBusy(templateNode, "spares", parentA, true);
  const int atGrowth = CopyCounter::copies;
  Pool().Spawn(&templateNode, "spares", &parentB);
  // There were no spares before this spawn, so the count is exactly what it made. The share is an
  // integer division of the size before growth, and the extra copy below is the object handed out.
  EXPECT_EQ(Pool().SpareCount("spares"), used / ObjectPool::SpareShare);
  EXPECT_EQ(size_t(CopyCounter::copies - atGrowth), 1 + used / ObjectPool::SpareShare);
}

// Name, child name and mark all differ between templates, so a copy reveals which one it came
// from.
std::unique_ptr<platform::Node> MakeTemplate(const char* name, int mark) {
  auto templateNode = std::make_unique<platform::Node>(name);
  templateNode->SetLocalScale({2, 2, 1});
  templateNode->CreateChild(std::string(name) + "Child");
  templateNode->AddComponent<CopyCounter>()->mark = mark;
  return templateNode;
}

// A spare is made ahead of its use: it must be what a copy made at that moment would be.
TEST_F(ObjectPoolTest, ASpareIsACleanCopyOfTheTemplateInUse) {
  struct Case {
    // The templates are passed as owning pointers by reference, because a case may create one or
    // destroy and replace it.
    const char* name;
    // What happens between the spares being made from `original` and the next spawn; returns
    // the template of that spawn.
    std::function<const platform::Node*(const std::string& pool, std::unique_ptr<platform::Node>& original,
                                        std::unique_ptr<platform::Node>& other)>
        between;
  };
  const Case cases[] = {
      {"the objects in use are changed",
       [](const std::string& pool, std::unique_ptr<platform::Node>& original, std::unique_ptr<platform::Node>&) {
         // Scale, child state and mark are all altered in the objects in use. Spares copied from
         // such an object instead of the template would show 5, an inactive child or 99.
         for (platform::Node* object : ObjectPool::Instance().Objects(pool)) {
           object->SetLocalScale({5, 5, 1});
           object->GetChild(0)->SetActive(false);
           object->GetComponent<CopyCounter>()->mark = 99;
         }
         return original.get();
       }},
      {"the pool is given another template",
       [](const std::string&, std::unique_ptr<platform::Node>&, std::unique_ptr<platform::Node>& other) {
         // The waiting spares still descend from the first template, so handing one out here would
         // give the wrong name and mark 1 instead of 2.
         other = MakeTemplate("Other", 2);
         return other.get();
       }},
      {"the template is destroyed and made again",
       [](const std::string&, std::unique_ptr<platform::Node>& original, std::unique_ptr<platform::Node>&) {
         // Destroying the old template first lets the new one land at the same address, so
         // comparing pointers alone could mistake it for the one the spares were made from.
         original.reset();
         original = MakeTemplate("Remade", 3);
         return original.get();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own pool, so spares from an earlier case can't satisfy a later one.
    const std::string pool = std::string("clean: ") + c.name;
    std::unique_ptr<platform::Node> original = MakeTemplate("Original", 1);
    std::unique_ptr<platform::Node> other;
    SpawnBusy(*original, pool, parentA);
    // Without a spare the next spawn would make a fresh copy and the case would prove nothing.
    ASSERT_GT(Pool().SpareCount(pool), 0u);
    const platform::Node* used = c.between(pool, original, other);

    platform::Node* object = Pool().Spawn(used, pool, &parentB);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), used->Name());
    ASSERT_EQ(object->ChildCount(), used->ChildCount());
    EXPECT_EQ(object->GetChild(0)->Name(), used->GetChild(0)->Name());
    EXPECT_TRUE(object->GetChild(0)->ActiveSelf());
    // parentB keeps scale 1, so the world scale can be compared directly with the template's local
    // scale.
    EXPECT_FLOAT_EQ(object->LossyScale().x, used->LocalScale().x);
    EXPECT_EQ(object->GetComponent<CopyCounter>()->mark, used->GetComponent<CopyCounter>()->mark);
  }
}

TEST_F(ObjectPoolTest, ClearingAPoolDropsItsSpares) {
  SpawnBusy(templateNode, "spares cleared", parentA);
  ASSERT_GT(Pool().SpareCount("spares cleared"), 0u);
  Pool().ClearPool("spares cleared");
  // Spares are not listed among the pool's objects, so the emptied object list of a cleared pool
  // says nothing about them and they need their own check.
  EXPECT_EQ(Pool().SpareCount("spares cleared"), 0u);
}

}  // namespace
