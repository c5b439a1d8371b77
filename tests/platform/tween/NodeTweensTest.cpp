/*
 * Drives the node, canvas group and image tween shortcuts through the `tweens` runner, which the
 * fixture's Step advances by hand. One parameterized test takes pairs of start and check functions
 * through the same life: start, halfway, end, start again, node destroyed. Eight default steps
 * finish a tween of 1 s, so a step is 0.125 s and Step(4) stops in the middle. The shake tests use
 * the fixture directly, since they look at the path between the ends and at the seed in `random`.
 */
#include "platform/tween/NodeTweens.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace platform {
namespace {

using testing::TweenTest;

// One row of the shortcut table. `start` may first put the node in a known pose and must return a
// tween lasting 1 s, because the test counts steps on that length. `name` also becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct ShortcutCase {
  std::string name;
  std::function<std::shared_ptr<Tween>(Node&)> start;
  std::function<bool(const Node&)> reachedEnd;
};
void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }

class NodeShortcutTest : public TweenTest, public ::testing::WithParamInterface<ShortcutCase> {};

// Runs the start function twice on one node: once to its natural end, once cut short by destroying
// the node.
TEST_P(NodeShortcutTest, ReachesItsEndAndDiesWithItsNode) {
  Scene scene("s");
  Node* parent = scene.CreateRoot("Parent");
  // Sets the parent off the origin so that world and local positions differ; otherwise DoMove and
  // DoLocalMove could be mixed up unnoticed.
  parent->SetLocalPosition({100, 0});
  Node* node = parent->CreateChild("Node");
  node->AddComponent<Image>()->SetColor(Color::White());
  // Image and CanvasGroup are added for the whole table, so the fade, color and fill rows find
  // their component.
  node->AddComponent<CanvasGroup>();

  auto tween = GetParam().start(*node);
  ASSERT_TRUE(tween);
  Step(4);
  EXPECT_TRUE(tween->IsActive());
  // Four more steps make 8 × 0.125 = 1 s, a sum without rounding error, so the tween ends in
  // exactly this step.
  Step(4);
  EXPECT_TRUE(GetParam().reachedEnd(*node));
  EXPECT_FALSE(tween->IsActive());

  auto again = GetParam().start(*node);
  Step(1);
  node->Destroy();
  // Destroy is followed by a flush and one more step before the check: the tween has to be gone by
  // the next update, not at the moment of the call.
  scene.FlushDestroyed();
  Step(1);
  EXPECT_FALSE(again->IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Absolute tolerance for values that went through float interpolation. In the calls below, the
// type of the first argument selects the overload, which lets the expected value be a plain braced
// list.
bool Near(float a, float b) {
  return std::fabs(a - b) < 1e-4f;
}
bool Near(Vec3 a, Vec3 b) {
  return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
bool Near(Vec2 a, Vec2 b) {
  return Near(a.x, b.x) && Near(a.y, b.y);
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, NodeShortcutTest,
    ::testing::Values(
        ShortcutCase{"DoMove",
                     [](Node& n) {
                       return DoMove(n, {150, 20, 0}, 1);
                     },
                     [](const Node& n) {
                       // The parent stands at x = 100, so world x 150 must come out as local x 50.
                       return Near(n.Position(), {150, 20, 0}) && Near(n.LocalPosition(), {50, 20, 0});
                     }},
        ShortcutCase{"DoLocalMove",
                     [](Node& n) {
                       return DoLocalMove(n, {5, 6, 0}, 1);
                     },
                     [](const Node& n) {
                       return Near(n.LocalPosition(), {5, 6, 0});
                     }},
        ShortcutCase{"DoLocalMoveX",
                     [](Node& n) {
                       // The single-axis rows start from two different nonzero coordinates, so a
                       // shortcut that also changed the other axis would show up: only x may go
                       // from 1 to -3 while y stays 7.
                       n.SetLocalPosition({1, 7});
                       return DoLocalMoveX(n, -3, 1);
                     },
                     [](const Node& n) {
                       return Near(n.LocalPosition(), {-3, 7, 0});
                     }},
        ShortcutCase{"DoLocalMoveY",
                     [](Node& n) {
                       n.SetLocalPosition({1, 7});
                       return DoLocalMoveY(n, -3, 1);
                     },
                     [](const Node& n) {
                       return Near(n.LocalPosition(), {1, -3, 0});
                     }},
        ShortcutCase{"DoAnchorPos",
                     [](Node& n) {
                       return DoAnchorPos(n, {30, -40}, 1);
                     },
                     [](const Node& n) {
                       return Near(n.AnchoredPosition(), {30, -40});
                     }},
        ShortcutCase{"DoAnchorPosX",
                     [](Node& n) {
                       n.SetAnchoredPosition({1, 2});
                       return DoAnchorPosX(n, 9, 1);
                     },
                     [](const Node& n) {
                       return Near(n.AnchoredPosition(), {9, 2});
                     }},
        ShortcutCase{"DoAnchorPosY",
                     [](Node& n) {
                       n.SetAnchoredPosition({1, 2});
                       return DoAnchorPosY(n, 9, 1);
                     },
                     [](const Node& n) {
                       return Near(n.AnchoredPosition(), {1, 9});
                     }},
        ShortcutCase{"DoScaleUniform", [](Node& n) { return DoScale(n, 2, 1); },
                     [](const Node& n) {
                       return Near(n.LocalScale(), {2, 2, 2});
                     }},
        ShortcutCase{"DoScaleVector",
                     [](Node& n) {
                       return DoScale(n, Vec3{2, 3, 1}, 1);
                     },
                     [](const Node& n) {
                       return Near(n.LocalScale(), {2, 3, 1});
                     }},
        ShortcutCase{"DoSizeDelta",
                     [](Node& n) {
                       return DoSizeDelta(n, {200, 80}, 1);
                     },
                     [](const Node& n) {
                       return Near(n.SizeDelta(), {200, 80});
                     }},
        ShortcutCase{"DoFadeCanvasGroup",
                     [](Node& n) { return DoFade(*n.GetComponent<CanvasGroup>(), 0.25f, 1); },
                     [](const Node& n) { return Near(n.GetComponent<CanvasGroup>()->Alpha(), 0.25f); }},
        ShortcutCase{"DoFadeGraphic", [](Node& n) { return DoFade(*n.GetComponent<Image>(), 0, 1); },
                     [](const Node& n) { return Near(n.GetComponent<Image>()->Alpha(), 0); }},
        ShortcutCase{"DoColor",
                     [](Node& n) {
                       return DoColor(*n.GetComponent<Image>(), {1, 0, 0.5f, 1}, 1);
                     },
                     [](const Node& n) {
                       // Compared with ==, unlike the other rows: the finished color has to equal
                       // the target exactly.
                       return n.GetComponent<Image>()->GetColor() == Color{1, 0, 0.5f, 1};
                     }},
        ShortcutCase{"DoFillAmount", [](Node& n) { return DoFillAmount(*n.GetComponent<Image>(), 0.3f, 1); },
                     [](const Node& n) { return Near(n.GetComponent<Image>()->FillAmount(), 0.3f); }},
        ShortcutCase{"DoShakePosition",
                     [](Node& n) {
                       // A shake has no target value; its end is the pose it started from, so a
                       // pose other than the default is set first.
                       n.SetLocalPosition({4, 5});
                       return DoShakePosition(n, 1, 10);
                     },
                     [](const Node& n) {
                       return Near(n.LocalPosition(), {4, 5, 0});
                     }},
        ShortcutCase{"DoShakeRotation",
                     [](Node& n) {
                       n.SetLocalRotation(30);
                       return DoShakeRotation(n, 1, 15);
                     },
                     [](const Node& n) { return Near(n.LocalRotation(), 30); }}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return info.param.name; });

using ShakeTest = TweenTest;

// Samples the shake once per step. The bound of 10 applies to the length of the offset, not to x
// and y separately.
TEST_F(ShakeTest, PositionShakeStaysWithinItsStrengthAndMovesAround) {
  Node node("n");
  node.SetLocalPosition({4, 5});
  DoShakePosition(node, 1, 10, 20);
  float farthest = 0;
  for (int i = 0; i < 8; ++i) {
    Step(1);
    const Vec2 offset = node.LocalPosition().XY() - Vec2{4, 5};
    EXPECT_LE(offset.Length(), 10.0f + 1e-3f);
    // The eighth sample falls on the end of the tween, where the offset is back to zero, so the
    // largest value has to come from the seven before it.
    farthest = std::max(farthest, offset.Length());
  }
  EXPECT_GT(farthest, 1.0f);
  EXPECT_EQ(node.LocalPosition(), (Vec3{4, 5, 0}));
}

// Two runs with the same seed must give identical angles, compared as whole vectors. A different
// seed only has to differ in one of the seven samples.
TEST_F(ShakeTest, RotationShakeIsReproducibleFromTheSeed) {
  auto run = [this](std::uint32_t seed) {
    random.Seed(seed);
    Node node("n");
    DoShakeRotation(node, 1, 15, 10, 90, false);
    std::vector<float> angles;
    for (int i = 0; i < 7; ++i) {
      // Seven steps of 0.1 s stop at 0.7 s of a 1 s shake, so the samples are all taken before it
      // settles.
      Step(1, 0.1f);
      angles.push_back(node.LocalRotation());
      EXPECT_LE(std::fabs(node.LocalRotation()), 15.0f + 1e-3f);
    }
    // Ends the unfinished shake while its node still exists and leaves the runner empty for the
    // next run.
    tweens.KillAll();
    return angles;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

// The target dies at 0.25 s, while both joined tweens are under way. The sequence must drop that
// part and keep its own length of 1 s.
TEST_F(ShakeTest, TargetDestroyedInsideASequenceLeavesTheRestPlaying) {
  auto doomed = std::make_unique<Node>("doomed");
  Node survivor("survivor");
  auto seq = tweens.MakeSequence();
  seq->Append(DoLocalMoveX(*doomed, 10, 1)).Join(DoLocalMoveX(survivor, 10, 1));
  Step(2);
  doomed.reset();
  Step(4);
  EXPECT_TRUE(seq->IsActive());
  // At 0.75 s the default curve gives 1 - 0.25² = 0.9375, the OutQuad value, so x is 9.375.
  EXPECT_FLOAT_EQ(survivor.LocalPosition().x, 10 * 0.9375f);
  Step(2);
  EXPECT_FALSE(seq->IsActive());
}

}  // namespace
}  // namespace platform
