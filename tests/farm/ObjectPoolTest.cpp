// The object pool on plain nodes: reuse, the last-free-object rule, and clearing.

#include "farm/ObjectPool.h"

#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The pool lives for the whole process, so every test uses pool names of its own.
class ObjectPoolTest : public testing::Test {
 protected:
  ObjectPoolTest() { templateNode.SetLocalScale({2, 2, 1}); }
  ObjectPool& Pool() { return ObjectPool::Instance(); }
  long NameCount(const std::string& name) const {
    const auto& names = ObjectPool::Instance().Names();
    return std::count(names.begin(), names.end(), name);
  }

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
  EXPECT_EQ(Pool().Objects("reuse").size(), 1u);
}

TEST_F(ObjectPoolTest, TheLastFreeObjectIsTheCandidate) {
  platform::Node* a = Pool().Spawn(&templateNode, "last", &parentA);
  platform::Node* b = Pool().Spawn(&templateNode, "last", &parentA);
  platform::Node* c = Pool().Spawn(&templateNode, "last", &parentA);
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  Pool().Unspawn(a);
  Pool().Unspawn(c);
  EXPECT_EQ(Pool().Spawn(&templateNode, "last", &parentB), c);
  EXPECT_EQ(Pool().Spawn(&templateNode, "last", &parentB), a);
  EXPECT_EQ(Pool().Objects("last").size(), 3u);
}

TEST_F(ObjectPoolTest, UnspawnLeavesInactiveAndForeignObjectsAlone) {
  platform::Node* object = Pool().Spawn(&templateNode, "alone", &parentA);
  Pool().Unspawn(object);
  Pool().Unspawn(object);
  EXPECT_FALSE(object->ActiveSelf());
  platform::Node* foreign = parentA.CreateChild("Foreign");
  Pool().Unspawn(foreign);
  EXPECT_TRUE(foreign->ActiveSelf()) << "an object of no pool is not touched";
  Pool().Unspawn(nullptr);
}

// The dead object sits after the free one, where the search from the end meets it first.
TEST_F(ObjectPoolTest, AnObjectDestroyedWithItsParentDropsOutOfItsPool) {
  platform::Node* kept = Pool().Spawn(&templateNode, "gone", &parentA);
  {
    platform::Node doomed{"Doomed"};
    ASSERT_NE(Pool().Spawn(&templateNode, "gone", &doomed), kept);
    Pool().Unspawn(kept);
    EXPECT_EQ(Pool().Objects("gone").size(), 2u);
  }
  EXPECT_EQ(Pool().Objects("gone"), std::vector<platform::Node*>{kept});
  EXPECT_EQ(Pool().Spawn(&templateNode, "gone", &parentB), kept);
  EXPECT_EQ(Pool().Objects("gone"), std::vector<platform::Node*>{kept});
  Pool().Unspawn(kept);
  EXPECT_FALSE(kept->ActiveSelf()) << "the index still knows the object";
}

TEST_F(ObjectPoolTest, ANewCopyTakesTheTemplatesScaleInTheWorld) {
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
  Pool().Clear();
  EXPECT_TRUE(Pool().Names().empty());
  EXPECT_TRUE(Pool().Objects("cleared").empty());
}

TEST_F(ObjectPoolTest, ASpawnWithoutTemplateOrParentGivesNothing) {
  EXPECT_EQ(Pool().Spawn(nullptr, "missing", &parentA), nullptr);
  EXPECT_EQ(Pool().Spawn(&templateNode, "missing", nullptr), nullptr);
  EXPECT_EQ(Pool().Spawn("no-such-template", nullptr, &parentA), nullptr);
}

}  // namespace
