// A node keeps its resolved size and its subtree's extent between changes; every change they
// follow must show at once.

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "tests/harness/Extents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace platform {
namespace {

using harness::ExpectExtentsCurrent;

// Root 1000×800 / Panel stretched with a 50 margin all round / Item stretched across, 50 high /
// Leaf 10×10 anchored at Item's top-right corner. Other, 400×400, stands beside Panel.
class GeometryCacheTest : public ::testing::Test {
 public:
  // Panel's size delta of -100 on both axes is added to the full stretch across Root: 1000 - 100 =
  // 900 wide and 800 - 100 = 700 high. Item then takes all of Panel's 900 and its own 50 of
  // height.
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
  // A stretched axis measures parent size × (max - min) + sizeDelta, so a negative delta insets
  // the node. Where min equals max, the delta alone is the size. Returns the node it was given, to
  // let the constructor store it in one expression.
  static Node* Stretched(Node& node, Vec2 min, Vec2 max, Vec2 sizeDelta) {
    node.SetAnchors(min, max);
    node.SetSizeDelta(sizeDelta);
    return &node;
  }

  Scene scene{"Geometry"};
  Node* root = nullptr;
  Node* panel = nullptr;
  // These pointers own nothing. A case may point `item` and `leaf` at other nodes, and the test
  // body then checks those.
  Node* item = nullptr;
  Node* leaf = nullptr;
  Node* other = nullptr;
};

// Expectations hold for the state after `change`. Leaf's size is absent because it must stay 10×10
// in every case.
struct GeometryCase {
  const char* name;
  std::function<void(GeometryCacheTest&)> change;
  Vec2 itemSize;
  // Measured from Item's pivot, hence half of itemSize while the pivot is at the centre.
  Vec2 leafLocal;  // Leaf's local position: Item's top-right corner
};
// Found by gtest through argument-dependent lookup, so a failure prints the case name instead of
// raw bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

// Widths follow from the stretch: with Panel anchored over half of Root, 1000 × 0.5 - 100 = 400,
// and Item spans all of it. With Item's pivot at its bottom-left corner, the top-right corner lies
// a full (900, 50) away.
const GeometryCase GeometryCases[] = {
    {"NothingChanged", [](GeometryCacheTest&) {}, {900, 50}, {450, 25}},
    {"RootResized", [](GeometryCacheTest& t) { t.root->SetSizeDelta({1200, 800}); }, {1100, 50}, {550, 25}},
    {"PanelSetSize", [](GeometryCacheTest& t) { t.panel->SetSize({300, 300}); }, {300, 50}, {150, 25}},
    {"PanelReanchored", [](GeometryCacheTest& t) { t.panel->SetAnchors({0, 0}, {0.5f, 1}); }, {400, 50}, {200, 25}},
    {"PanelNoLongerStretched",
     [](GeometryCacheTest& t) {
       // With the anchors together, Panel's size is its bare delta, (-100, -100). Item inherits
       // the negative width and Leaf lands at x = -50; nothing is clamped to zero.
       t.panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
       // Must have no effect: a Panel that kept following Root would be 1900 wide.
       t.root->SetSizeDelta({2000, 2000});
     },
     {-100, 50}, {-50, 25}},
    {"ItemResized", [](GeometryCacheTest& t) { t.item->SetSizeDelta({-200, 80}); }, {700, 80}, {350, 40}},
    {"ItemMovedUnderRoot", [](GeometryCacheTest& t) { t.item->SetParent(t.root, false); }, {1000, 50}, {500, 25}},
    {"ItemMovedUnderOther", [](GeometryCacheTest& t) { t.item->SetParent(t.other, true); }, {400, 50}, {200, 25}},
    {"ItemMovedAndOtherResized",
     [](GeometryCacheTest& t) {
       // The resize comes after the move, so Item must follow its new parent's later changes too,
       // not just the size found on arrival.
       t.item->SetParent(t.other, false);
       t.other->SetSizeDelta({600, 100});
     },
     {600, 50}, {300, 25}},
    {"LeafReanchored", [](GeometryCacheTest& t) { t.leaf->SetAnchors({0, 0}, {0, 0}); }, {900, 50}, {-450, -25}},
    {"ItemPivotMoved", [](GeometryCacheTest& t) { t.item->SetPivot({0, 0}); }, {900, 50}, {900, 50}},
    {"ItemDetachedAndAddedUnderOther",
     [](GeometryCacheTest& t) {
       // The copy brings its own Leaf along, while the original Item stays under Panel.
       std::unique_ptr<Node> copy = InstantiateDetached(*t.item);
       EXPECT_EQ(copy->Size(), (Vec2{0, 50})) << "a detached copy has no parent to stretch across";
       // Ownership passes to Other. Both fixture pointers switch to the copy, or the checks would
       // read the untouched original.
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
  // The rectangle must agree with the size, also where the width is negative.
  EXPECT_EQ(item->LocalRect().width, GetParam().itemSize.x);
}

INSTANTIATE_TEST_SUITE_P(Nodes, GeometryCache, ::testing::ValuesIn(GeometryCases),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

// Depth counts the ancestors up to the scene's hidden root, which is 0 itself. A move has to
// update the whole subtree, so Leaf is checked as well as the moved Item.
TEST_F(GeometryCacheTest, DepthsFollowMovesAndCopies) {
  ASSERT_EQ(leaf->Depth(), 4) << "hidden root, Root, Panel, Item";
  item->SetParent(root, false);
  EXPECT_EQ(item->Depth(), 2);
  EXPECT_EQ(leaf->Depth(), 3);
  item->SetParent(other, false);
  EXPECT_EQ(leaf->Depth(), 4) << "hidden root, Root, Other, Item";

  // Without a parent the copy's top node counts as depth 0, whatever the depth of the node it was
  // copied from.
  std::unique_ptr<Node> copy = InstantiateDetached(*item);
  EXPECT_EQ(copy->Depth(), 0);
  EXPECT_EQ(copy->Find("Leaf")->Depth(), 1);
  // Leaf is at depth 4 here, so the copy starts at 5 and its own Leaf is at 6.
  Node* placed = leaf->AddChild(std::move(copy));
  EXPECT_EQ(placed->Depth(), 5);
  EXPECT_EQ(placed->Find("Leaf")->Depth(), 6);
}

TEST_F(GeometryCacheTest, WorldPositionsFollowAnAncestorTurnedAndScaled) {
  ASSERT_EQ(leaf->Position().XY(), (Vec2{450, 25}));
  // A quarter turn maps (x, y) to (-y, x), taking (450, 25) to (-25, 450). The comparison allows a
  // tolerance because the rotation is computed in floating point.
  root->SetLocalRotation(90);
  const Vec2 turned = leaf->Position().XY();
  EXPECT_NEAR(turned.x, -25, 1e-3);
  EXPECT_NEAR(turned.y, 450, 1e-3);
  root->SetLocalRotation(0);
  // Scaling acts per axis about Root's origin: 450 × 2 = 900 and 25 × 3 = 75.
  root->SetLocalScale({2, 3, 1});
  EXPECT_EQ(leaf->Position().XY(), (Vec2{900, 75}));
}


// Carries no expected numbers, since ExpectExtentsCurrent does the judging after each change.
struct ExtentCase {
  const char* name;
  std::function<void(GeometryCacheTest&)> change;
};
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.name; }

const ExtentCase ExtentCases[] = {
    {"NothingChanged", [](GeometryCacheTest&) {}},
    {"LeafMoved", [](GeometryCacheTest& t) { t.leaf->SetAnchoredPosition({300, 900}); }},
    {"LeafMovedInWorld", [](GeometryCacheTest& t) { t.leaf->SetPosition({-2000, 10, 0}); }},
    {"LeafScaled", [](GeometryCacheTest& t) { t.leaf->SetLocalScale({40, 1, 1}); }},
    {"LeafTurned", [](GeometryCacheTest& t) { t.leaf->SetLocalRotation(45); }},
    {"LeafPivotMoved", [](GeometryCacheTest& t) { t.leaf->SetPivot({5, -3}); }},
    {"LeafResized", [](GeometryCacheTest& t) { t.leaf->SetSizeDelta({500, 700}); }},
    {"RootResized", [](GeometryCacheTest& t) { t.root->SetSizeDelta({3000, 100}); }},
    {"PanelPivotMoved", [](GeometryCacheTest& t) { t.panel->SetPivot({0, 0}); }},
    {"PanelReanchored", [](GeometryCacheTest& t) { t.panel->SetAnchors({0, 0}, {2, 0.5f}); }},
    {"ItemHidden", [](GeometryCacheTest& t) { t.item->SetActive(false); }},
    {"LeafHiddenMovedAndShown",
     [](GeometryCacheTest& t) {
       t.leaf->SetActive(false);
       // Checked while Leaf is hidden, so that extents without it are the ones kept when the next
       // steps change things below it.
       ExpectExtentsCurrent(*t.root);
       Node* below = t.leaf->CreateChild("Below");
       below->SetSizeDelta({10, 10});
       // Far outside Root, so counting it too early or missing it once Leaf is shown would alter
       // the extent.
       below->SetAnchoredPosition({4000, 0});
       ExpectExtentsCurrent(*t.root);
       t.leaf->SetActive(true);
     }},
    {"LeafMovedUnderOther", [](GeometryCacheTest& t) { t.leaf->SetParent(t.other, false); }},
    {"ChildAddedFarOut",
     [](GeometryCacheTest& t) { t.other->CreateChild("Far")->SetAnchoredPosition({-5000, -5000}); }},
    {"CopyAdded", [](GeometryCacheTest& t) { t.other->AddChild(InstantiateDetached(*t.panel)); }},
    {"ChildDestroyed",
     [](GeometryCacheTest& t) {
       // Puts Leaf well outside Root first; otherwise removing it would leave Root's extent the
       // same and prove nothing.
       t.leaf->SetAnchoredPosition({5000, 0});
       ExpectExtentsCurrent(*t.root);
       t.leaf->Destroy();
       // Destroy only marks the node until the end of the frame. No frame runs here, so the flush
       // is what removes it before the final check.
       t.scene.FlushDestroyed();
     }},
    {"LeafPlacedAtNaN", [](GeometryCacheTest& t) { t.leaf->SetAnchoredPosition({NAN, 0}); }},
};

class ExtentCache : public GeometryCacheTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(ExtentCache, ExtentsFollowEveryChange) {
  // Kept everywhere before the change, so any extent kept from then would show.
  ExpectExtentsCurrent(*root);
  GetParam().change(*this);
  ExpectExtentsCurrent(*root);
}

INSTANTIATE_TEST_SUITE_P(Nodes, ExtentCache, ::testing::ValuesIn(ExtentCases),
                         [](const ::testing::TestParamInfo<ExtentCase>& info) { return info.param.name; });

TEST_F(GeometryCacheTest, AnExtentHoldsEveryActiveRectangleBelow) {
  // Leaf's centre comes to (550, 425), so it covers 545 to 555 across and 420 to 430 up, past
  // Root's right and top edges at 500 and 400.
  leaf->SetAnchoredPosition({100, 400});  // from Item's top-right corner, (450, 25) from Root's centre
  other->SetActive(false);
  other->SetAnchoredPosition({9000, 9000});
  const Rect extent = root->SubtreeExtent();
  // Position, then size: from -500 to 555 is 1055 wide, and from -400 to 430 is 830 high. Panel
  // and Item lie inside Root and add nothing.
  EXPECT_EQ(extent, (Rect{-500, -400, 1055, 830}))
      << "Root's own rectangle, widened by Leaf only: hidden Other does not count";
}

}  // namespace
}  // namespace platform
