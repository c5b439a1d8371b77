// What a frame painted over the last one must paint again: equal items paired in order, the
// boxes of the others as damage, and a plan whose regions hold whole every item that cannot be cut.

#include "platform/sdl/FrameDamage.h"

#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace platform {
namespace {

// Checks how the difference between two frames becomes areas to paint. Fingerprint must tell apart
// items that look different, PairWithPrevious matches items of both frames by fingerprint and
// collects the boxes of the rest, and RepaintPlan widens such damage into regions. Subtract, which
// cuts one box out of a list, is compared pixel by pixel with a direct count. The pairing and plan
// tests use hand-made fingerprints, so they do not depend on Fingerprint.
struct FieldCase {
  const char* name;
  std::function<void(DrawItem&)> change;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FingerprintTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FingerprintTest, EveryFieldThatShowsChangesIt) {
  DrawItem item;
  item.kind = DrawKind::Text;
  item.text = "Milk";
  item.image = "cow_01";
  item.clipped = true;
  const DrawItem copy = item;
  // The unchanged copy must agree first, or the inequality below would prove nothing about the
  // changed field.
  ASSERT_EQ(Fingerprint(item), Fingerprint(copy));
  GetParam().change(item);
  EXPECT_NE(Fingerprint(item), Fingerprint(copy));
}

// Each change must move its field off the value set in the test body or the default, or the case
// fails. TextMovedBetweenFields turns "cow_01" and "Milk" into "cow_01Milk" and "", so strings
// hashed end to end without a boundary would look unchanged. The names become test names and must
// stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Fields, FingerprintTest,
    ::testing::Values(FieldCase{"Kind", [](DrawItem& i) { i.kind = DrawKind::Sprite; }},
                      FieldCase{"Transform", [](DrawItem& i) { i.transform.tx += 0.5f; }},
                      FieldCase{"Turn", [](DrawItem& i) { i.transform.b = 0.1f; }},
                      FieldCase{"Rect", [](DrawItem& i) { i.rect.height = 3; }},
                      FieldCase{"Colour", [](DrawItem& i) { i.color.g = 0.5f; }},
                      FieldCase{"Alpha", [](DrawItem& i) { i.color.a = 0.5f; }},
                      FieldCase{"Image", [](DrawItem& i) { i.image = "cow_02"; }},
                      FieldCase{"PreserveAspect", [](DrawItem& i) { i.preserveAspect = true; }},
                      FieldCase{"Fill", [](DrawItem& i) { i.fill = FillMethod::Radial360; }},
                      FieldCase{"FillOrigin", [](DrawItem& i) { i.fillOrigin = 2; }},
                      FieldCase{"FillAmount", [](DrawItem& i) { i.fillAmount = 0.25f; }},
                      FieldCase{"FillClockwise", [](DrawItem& i) { i.fillClockwise = false; }},
                      FieldCase{"SliceBorder", [](DrawItem& i) { i.sliceBorder = 12; }},
                      FieldCase{"Uv", [](DrawItem& i) { i.uv.x = 0.3f; }},
                      FieldCase{"Text", [](DrawItem& i) { i.text = "Gold"; }},
                      FieldCase{"TextMovedBetweenFields", [](DrawItem& i) { i.image += "Milk", i.text = ""; }},
                      FieldCase{"FontSize", [](DrawItem& i) { i.fontSize = 20; }},
                      FieldCase{"Align", [](DrawItem& i) { i.align = TextAlign::Left; }},
                      FieldCase{"RichText", [](DrawItem& i) { i.richText = false; }},
                      FieldCase{"BestFit", [](DrawItem& i) { i.bestFit = true; }},
                      FieldCase{"MinFontSize", [](DrawItem& i) { i.minFontSize = 8; }},
                      FieldCase{"Language", [](DrawItem& i) { i.languageCode = "zh"; }},
                      FieldCase{"Shine", [](DrawItem& i) { i.shine = 0.4f; }},
                      FieldCase{"Dissolve", [](DrawItem& i) { i.dissolve = 0.4f; }},
                      FieldCase{"Clipped", [](DrawItem& i) { i.clipped = false; }},
                      FieldCase{"Clip", [](DrawItem& i) { i.clip.width = 40; }}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// The last value marks the box as measured, as for an item that has already been painted.
PaintedItem Item(std::uint64_t fingerprint, PixelBox box, bool cropsExactly = true) {
  return {fingerprint, box, cropsExactly, true};
}

struct PairCase {
  const char* name;
  std::vector<PaintedItem> before, now;
  std::vector<PixelBox> damage;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// Ten-pixel gaps keep the boxes apart, so a box in the damage tells which item it came from.
const PixelBox A{0, 0, 10, 10}, B{20, 0, 30, 10}, C{40, 0, 50, 10}, D{60, 0, 70, 10};

class PairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairTest, OnlyUnpairedItemsDamage) {
  // A copy, because pairing writes into the new frame's items.
  std::vector<PaintedItem> now = GetParam().now;
  std::vector<PixelBox> damage;
  PairWithPrevious(GetParam().before, now, damage);
  EXPECT_EQ(damage, GetParam().damage);
}

// The damage is compared in order, with repeats. In TwoSwapped, pairing both items would cross, so
// item 1 stays paired and item 2 counts as gone and new, giving B twice.
INSTANTIATE_TEST_SUITE_P(
    Frames, PairTest,
    ::testing::Values(PairCase{"Unchanged", {Item(1, A), Item(2, B)}, {Item(1, A), Item(2, B)}, {}},
                      PairCase{"OneChanged", {Item(1, A), Item(2, B), Item(3, C)}, {Item(1, A), Item(9, D), Item(3, C)}, {B, D}},
                      PairCase{"OneShownBetween", {Item(1, A), Item(3, C)}, {Item(1, A), Item(2, B), Item(3, C)}, {B}},
                      PairCase{"OneGoneBetween", {Item(1, A), Item(2, B), Item(3, C)}, {Item(1, A), Item(3, C)}, {B}},
                      PairCase{"TwoSwapped", {Item(1, A), Item(2, B)}, {Item(2, B), Item(1, A)}, {B, B}},
                      PairCase{"AllNew", {Item(1, A)}, {Item(2, B), Item(3, C)}, {A, B, C}},
                      PairCase{"FirstFrameAfterNothing", {}, {Item(1, A)}, {A}}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; });

TEST(PairTest, APairedItemKeepsWhatPaintingItShowed) {
  // Same fingerprint as the old item but every other field differs, so the values expected below
  // can only come from the previous frame.
  std::vector<PaintedItem> now{{7, {0, 0, 1, 1}, false, false}};
  std::vector<PixelBox> damage;
  PairWithPrevious({Item(7, B, true)}, now, damage);
  EXPECT_EQ(now[0].box, B) << "the box it was seen to touch, not the estimate";
  EXPECT_TRUE(now[0].cropsExactly);
  EXPECT_TRUE(now[0].measured);
}

TEST(RepaintPlanTest, RunsCoverTheDamageAndUncuttableItemsAreHeldWhole) {
  RepaintPlan plan;
  // Damage in the first tile; a stretched item reaching from it far to the right; another
  // overlapping that one; an exact item over the damage; a stretched item far away.
  plan.Make(200, 100, {{2, 2, 5, 5}},
            {Item(1, {0, 0, 90, 20}, false), Item(2, {80, 10, 120, 40}, false), Item(3, {0, 0, 200, 100}, true),
             Item(4, {150, 60, 190, 90}, false)});
  // The damage of 3 by 3 pixels grows to the 32-pixel tile that holds it.
  EXPECT_EQ(plan.Runs(), (std::vector<PixelBox>{{0, 0, 32, 32}}));
  // Item 1 meets the damage and item 2 overlaps item 1 at x 80 to 90, so their union runs to 120
  // by 40. Item 3 can be cut and adds nothing; item 4 touches neither.
  EXPECT_EQ(plan.Whole(), (std::vector<PixelBox>{{0, 0, 120, 40}})) << "the two stretched items, joined";
}

TEST(RepaintPlanTest, RunsOfTheSameSpanInRowsBelowEachOtherJoin) {
  RepaintPlan plan;
  plan.Make(100, 100, {{0, 0, 40, 70}}, {});
  // 40 by 70 pixels touch two columns and three rows of 32-pixel tiles, hence 64 by 96 in one box
  // instead of three.
  EXPECT_EQ(plan.Runs(), (std::vector<PixelBox>{{0, 0, 64, 96}}));
}

TEST(SubtractTest, ThePiecesCoverWhatTheCutLeavesOnceEach) {
  const std::vector<PixelBox> boxes{{0, 0, 10, 10}, {20, 0, 24, 6}};
  // In order: a hole inside the first box, a band over the top of both, the whole first box, a
  // corner, a cut in the gap that meets nothing, a notch in the second box, and a stripe right
  // through the first.
  const PixelBox cuts[] = {{3, 4, 7, 8},   {-5, -5, 30, 2}, {0, 0, 10, 10}, {8, 8, 22, 12},
                           {12, 0, 18, 9}, {22, 3, 40, 4},  {2, -3, 5, 20}};
  std::vector<PixelBox> left;
  for (const PixelBox& cut : cuts) {
    SCOPED_TRACE(::testing::Message() << cut.x0 << "," << cut.y0 << "-" << cut.x1 << "," << cut.y1);
    // The same vector serves every cut, so pieces left from the previous one would be counted
    // below.
    Subtract(boxes, cut, left);
    for (int y = -1; y < 12; ++y)
      for (int x = -1; x < 26; ++x) {
        // All edges are whole numbers, so a one-pixel box lies entirely inside or outside any
        // other and Meets works as a containment test.
        const PixelBox pixel{x, y, x + 1, y + 1};
        const bool wanted =
            !cut.Meets(pixel) &&
            std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& b) { return b.Meets(pixel); });
        const auto times =
            std::count_if(left.begin(), left.end(), [&](const PixelBox& b) { return b.Meets(pixel); });
        // Exactly one, since overlapping pieces would count a pixel twice.
        EXPECT_EQ(times, wanted ? 1 : 0) << "pixel " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace platform
