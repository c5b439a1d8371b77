// A node keeps its resolved size between changes; every change it follows must show at once.

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace platform {
namespace {

// Root 1000×800 / Panel stretched with a 50 margin all round / Item stretched across, 50 high /
// Leaf 10×10 anchored at Item's top-right corner. Other, 400×400, stands beside Panel.
class GeometryCacheTest : public ::testing::Test {
 public:
  GeometryCacheTest() {
    root = scene.CreateRoot("Root");
    root->SetSizeDelta({1000, 800});
    panel = Stretched(*root->CreateChild("Panel"), {0, 0}, {1, 1}, {-100, -100});
    item = Stretched(*panel->CreateChild("Item"), {0, 0.5f}, {1, 0.5f}, {0, 50});
    leaf = root->Find("Panel/Item")->CreateChild("Leaf");
    leaf->SetAnchors({1, 1}, {1, 1});
    leaf->SetSizeDelta({10, 10});
    other = root->CreateChild("Other");
    other->SetSizeDelta({400, 400});
  }
  static Node* Stretched(Node& node, Vec2 min, Vec2 max, Vec2 sizeDelta) {
    node.SetAnchors(min, max);
    node.SetSizeDelta(sizeDelta);
    return &node;
  }

  Scene scene{"Geometry"};
  Node* root = nullptr;
  Node* panel = nullptr;
  Node* item = nullptr;
  Node* leaf = nullptr;
  Node* other = nullptr;
};

struct GeometryCase {
  const char* name;
  std::function<void(GeometryCacheTest&)> change;
  Vec2 itemSize;
  Vec2 leafLocal;  // Leaf's local position: Item's top-right corner
};
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

const GeometryCase GeometryCases[] = {
    {"NothingChanged", [](GeometryCacheTest&) {}, {900, 50}, {450, 25}},
    {"RootResized", [](GeometryCacheTest& t) { t.root->SetSizeDelta({1200, 800}); }, {1100, 50}, {550, 25}},
    {"PanelSetSize", [](GeometryCacheTest& t) { t.panel->SetSize({300, 300}); }, {300, 50}, {150, 25}},
    {"PanelReanchored", [](GeometryCacheTest& t) { t.panel->SetAnchors({0, 0}, {0.5f, 1}); }, {400, 50}, {200, 25}},
    {"PanelNoLongerStretched",
     [](GeometryCacheTest& t) {
       t.panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
       t.root->SetSizeDelta({2000, 2000});
     },
     {-100, 50}, {-50, 25}},
    {"ItemResized", [](GeometryCacheTest& t) { t.item->SetSizeDelta({-200, 80}); }, {700, 80}, {350, 40}},
    {"ItemMovedUnderRoot", [](GeometryCacheTest& t) { t.item->SetParent(t.root, false); }, {1000, 50}, {500, 25}},
    {"ItemMovedUnderOther", [](GeometryCacheTest& t) { t.item->SetParent(t.other, true); }, {400, 50}, {200, 25}},
    {"ItemMovedAndOtherResized",
     [](GeometryCacheTest& t) {
       t.item->SetParent(t.other, false);
       t.other->SetSizeDelta({600, 100});
     },
     {600, 50}, {300, 25}},
    {"LeafReanchored", [](GeometryCacheTest& t) { t.leaf->SetAnchors({0, 0}, {0, 0}); }, {900, 50}, {-450, -25}},
    {"ItemDetachedAndAddedUnderOther",
     [](GeometryCacheTest& t) {
       std::unique_ptr<Node> copy = InstantiateDetached(*t.item);
       EXPECT_EQ(copy->Size(), (Vec2{0, 50})) << "a detached copy has no parent to stretch across";
       t.item = t.other->AddChild(std::move(copy));
       t.leaf = t.item->Find("Leaf");
     },
     {400, 50}, {200, 25}},
};

class GeometryCache : public GeometryCacheTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(GeometryCache, SizesAndPositionsFollowEveryChange) {
  // Resolved once before the change, so any size kept from then would show.
  ASSERT_EQ(item->Size(), (Vec2{900, 50}));
  ASSERT_EQ(leaf->LocalPosition().XY(), (Vec2{450, 25}));
  ASSERT_EQ(leaf->Size(), (Vec2{10, 10}));
  GetParam().change(*this);
  EXPECT_EQ(item->Size(), GetParam().itemSize);
  EXPECT_EQ(leaf->LocalPosition().XY(), GetParam().leafLocal);
  EXPECT_EQ(leaf->Size(), (Vec2{10, 10})) << "a fixed size does not follow its parent";
  EXPECT_EQ(item->LocalRect().width, GetParam().itemSize.x);
}

INSTANTIATE_TEST_SUITE_P(Nodes, GeometryCache, ::testing::ValuesIn(GeometryCases),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

TEST_F(GeometryCacheTest, DepthsFollowMovesAndCopies) {
  ASSERT_EQ(leaf->Depth(), 4) << "hidden root, Root, Panel, Item";
  item->SetParent(root, false);
  EXPECT_EQ(item->Depth(), 2);
  EXPECT_EQ(leaf->Depth(), 3);
  item->SetParent(other, false);
  EXPECT_EQ(leaf->Depth(), 4) << "hidden root, Root, Other, Item";

  std::unique_ptr<Node> copy = InstantiateDetached(*item);
  EXPECT_EQ(copy->Depth(), 0);
  EXPECT_EQ(copy->Find("Leaf")->Depth(), 1);
  Node* placed = leaf->AddChild(std::move(copy));
  EXPECT_EQ(placed->Depth(), 5);
  EXPECT_EQ(placed->Find("Leaf")->Depth(), 6);
}

TEST_F(GeometryCacheTest, WorldPositionsFollowAnAncestorTurnedAndScaled) {
  ASSERT_EQ(leaf->Position().XY(), (Vec2{450, 25}));
  root->SetLocalRotation(90);
  const Vec2 turned = leaf->Position().XY();
  EXPECT_NEAR(turned.x, -25, 1e-3);
  EXPECT_NEAR(turned.y, 450, 1e-3);
  root->SetLocalRotation(0);
  root->SetLocalScale({2, 3, 1});
  EXPECT_EQ(leaf->Position().XY(), (Vec2{900, 75}));
}

}  // namespace
}  // namespace platform
