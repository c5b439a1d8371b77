/*
 * Checks how an Animator lays its clips over a node's rest pose, by stepping game time by hand and
 * reading position, rotation, scale and sprite back from the node. A test adds a clip, sets the
 * bool that gates it and runs frames; each frame advances the time and then updates the scene. The
 * first frame after a clip starts poses it at time 0, so tests run one extra frame before they
 * count time. When a clip stops, the node has to return to its rest pose exactly. The last tests
 * build animators from JSON, which replaces the fixture's scene when it loads.
 */
#include "platform/anim/Animator.h"

#include "platform/ui/Image.h"
#include "tests/platform/anim/AnimTestSupport.h"

#include <functional>

namespace platform {
namespace {

class AnimatorTest : public AnimTest {
 protected:
  void SetUp() override {
    // Must come first, as it creates the scene that the node goes into.
    AnimTest::SetUp();
    node = scene->CreateRoot("Model");
    // A rest position away from the origin exposes an animator that writes its offset as the whole
    // position.
    node->SetAnchoredPosition({10, 20});
    animator = node->AddComponent<Animator>();
  }
  // Both belong to the scene made in SetUp. After a Load, look nodes up through `scene` instead.
  Node* node = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, WalkBobsAndSwaysOnlyWhileItsBoolIsTrue) {
  // A period of 0.5 s, a bob of 8 units and a sway of 3 degrees. The bob peaks in the middle of
  // each period, at 0.25 s and 0.75 s, while a full sway takes two periods, so the same two
  // moments have opposite tilts.
  animator->AddClip({AnimClipKind::Walk, "walk", 0.5f, 8, 3, {}});
  Frames(5, 0.05f);
  EXPECT_EQ(node->AnchoredPosition(), Vec2(10, 20));

  animator->SetBool("walk", true);
  Frames(1, 0.05f);  // the clip starts at time 0
  Frames(5, 0.05f);  // a quarter of the sway cycle: top of the bob, full sway one way
  EXPECT_NEAR(node->AnchoredPosition().y, 28, 1e-3);
  EXPECT_NEAR(node->LocalRotation(), 3, 1e-3);
  EXPECT_FLOAT_EQ(node->AnchoredPosition().x, 10);
  Frames(10, 0.05f);  // three quarters: top again, swayed the other way
  EXPECT_NEAR(node->AnchoredPosition().y, 28, 1e-3);
  EXPECT_NEAR(node->LocalRotation(), -3, 1e-3);

  animator->SetBool("walk", false);
  Frames(1, 0.05f);
  EXPECT_EQ(node->AnchoredPosition(), Vec2(10, 20)) << "back at rest exactly";
  EXPECT_EQ(node->LocalRotation(), 0);
}

// A gated clip plays exactly while its parameter is true, whenever and however that was set.
struct GateCase {
  const char* name;
  std::function<Animator*(Animator&)> setUp;  // returns the animator to step
  bool walks;
};
// Makes GoogleTest print the case's name in failures instead of the raw bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

const AnimClip WalkClip{AnimClipKind::Walk, "walk", 0.5f, 8, 3, {}};

const GateCase GateCases[] = {
    {"ParameterNeverSet", [](Animator& a) { a.AddClip(WalkClip); return &a; }, false},
    {"SetAfterTheClip", [](Animator& a) {
       a.AddClip(WalkClip);
       a.SetBool("walk", true);
       return &a;
     }, true},
    {"SetBeforeTheClip", [](Animator& a) {
       a.SetBool("walk", true);
       a.AddClip(WalkClip);
       return &a;
     }, true},
    {"SetByIdThenClearedByName", [](Animator& a) {
       a.AddClip(WalkClip);
       // Set by id and cleared by name: both have to reach the same parameter, or the clip would
       // go on playing.
       a.SetBool(Animator::StringToHash("walk"), true);
       a.SetBool("walk", false);
       return &a;
     }, false},
    {"AnotherParameterSet", [](Animator& a) {
       a.AddClip(WalkClip);
       a.SetBool("run", true);
       return &a;
     }, false},
    {"SetOnTheOriginalBeforeACopy", [](Animator& a) {
       a.AddClip(WalkClip);
       a.SetBool("walk", true);
       // The copy is placed under the scene's first root, which is the original node itself. Its
       // anchored position is relative to that parent, so the expected heights are the same as in
       // the other cases.
       Node* copy = Instantiate(*a.GetNode(), a.GetNode()->GetScene()->GetRoot(0));
       // Clearing the original must leave the copy walking, which shows that the parameters were
       // copied and not shared.
       a.SetBool("walk", false);
       return copy->GetComponent<Animator>();
     }, true},
};

class AnimatorGate : public AnimatorTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AnimatorGate, AClipPlaysExactlyWhileItsParameterIsTrue) {
  Animator* stepped = GetParam().setUp(*animator);
  ASSERT_NE(stepped, nullptr);
  // Checked apart from the pose, so a failure tells a wrong parameter from a wrong playback.
  EXPECT_EQ(stepped->GetBool("walk"), GetParam().walks);
  Frames(1, 0.05f);
  Frames(5, 0.05f);  // a quarter of the sway cycle: the top of the bob
  EXPECT_NEAR(stepped->GetNode()->AnchoredPosition().y, GetParam().walks ? 28 : 20, 1e-3);
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Animators, AnimatorGate, ::testing::ValuesIn(GateCases),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, ChangesMadeByOthersBecomeTheRestPose) {
  // No sway here, so only the height changes.
  animator->AddClip({AnimClipKind::Walk, "walk", 0.5f, 8, 0, {}});
  animator->SetBool("walk", true);
  Frames(6, 0.05f);
  // Written while the bob is at its top. The animator has to take this as the new rest position,
  // without putting its old one back or subtracting its last offset.
  node->SetAnchoredPosition({300, 0});  // a tween carries the model away while it walks
  Frames(1, 0.05f);
  EXPECT_FLOAT_EQ(node->AnchoredPosition().x, 300);
  // At 0.30 s the bob is past its peak, and with a rest height of 0 the whole y is the offset, so
  // it must lie between 0 and 8.
  EXPECT_GT(node->AnchoredPosition().y, 0);
  EXPECT_LE(node->AnchoredPosition().y, 8);
  animator->SetBool("walk", false);
  Frames(1, 0.05f);
  EXPECT_EQ(node->AnchoredPosition(), Vec2(300, 0));
}

TEST_F(AnimatorTest, PulseFollowsEnabledSpeedAndGameTime) {
  node->SetLocalScale({2, 2, 1});
  animator->AddClip({AnimClipKind::Pulse, "", 1, 0.1f, 0, {}});
  Frames(1, 0.1f);
  Frames(5, 0.1f);
  // The pulse multiplies the rest scale: 2 * (1 + 0.1) = 2.2.
  EXPECT_NEAR(node->LocalScale().x, 2.2f, 1e-4) << "half a pulse: peak";

  animator->SetEnabled(false);
  // Read with no frame in between, so disabling itself has to restore the pose.
  EXPECT_EQ(node->LocalScale(), Vec3(2, 2, 1)) << "disabled: back to rest at once";
  Frames(3, 0.1f);
  EXPECT_EQ(node->LocalScale(), Vec3(2, 2, 1));

  animator->SetEnabled(true);
  animator->SetSpeed(2);
  Frames(1, 0.1f);
  // The clip starts over when enabled: 2 * 0.125 s * 2 = 0.5 s, the peak. Had it gone on from the
  // earlier half pulse, it would be back at rest here.
  Frames(2, 0.125f);  // 0.25 s at speed 2
  EXPECT_NEAR(node->LocalScale().x, 2.2f, 1e-4);

  time.SetTimeScale(0);
  Frames(3, 0.1f);
  EXPECT_NEAR(node->LocalScale().x, 2.2f, 1e-4) << "game time stands still";
  time.SetTimeScale(1);
  animator->SetSpeed(0);
  Frames(3, 0.1f);
  EXPECT_NEAR(node->LocalScale().x, 2.2f, 1e-4) << "speed 0 holds the pose";
}

TEST_F(AnimatorTest, OpenShowsTheOpenSpriteAndPopsOnce) {
  auto* image = node->AddComponent<Image>();
  image->SetSprite("chest_closed");
  animator->AddClip({AnimClipKind::Pop, "open", 0.3f, 0.2f, 0, "chest_open"});
  Frames(2, 0.05f);
  EXPECT_EQ(image->Sprite(), "chest_closed");

  animator->SetBool("open", true);
  Frames(1, 0.05f);
  EXPECT_EQ(image->Sprite(), "chest_open");
  // 0.15 s is half of the 0.3 s pop, where the scale reaches 1 + 0.2.
  Frames(3, 0.05f);
  EXPECT_NEAR(node->LocalScale().x, 1.2f, 1e-4) << "peak of the pop";
  // 0.35 s in all, past the end of the pop. A looping clip would be growing again.
  Frames(4, 0.05f);
  EXPECT_EQ(node->LocalScale(), Vec3::One()) << "the pop plays once and holds at rest";
  EXPECT_EQ(image->Sprite(), "chest_open");

  animator->SetBool("open", false);
  Frames(1, 0.05f);
  EXPECT_EQ(image->Sprite(), "chest_closed");
}

TEST_F(AnimatorTest, ParametersByNameAndByIdAreTheSame) {
  animator->SetBool(Animator::StringToHash("walk"), true);
  EXPECT_TRUE(animator->GetBool("walk"));
  EXPECT_FALSE(animator->GetBool("open")) << "unset parameters read false";
  animator->SetBool("walk", false);
  EXPECT_FALSE(animator->GetBool(Animator::StringToHash("walk")));
}

TEST_F(AnimatorTest, ContentConfiguresClipsAndParameters) {
  Load(R"({"roots": [{"name": "Chest", "components": [
    {"type": "Image", "sprite": "chest_closed"},
    {"type": "Animator", "clips": ["open", "pulse"], "openSprite": "chest_open", "openDuration": 0.5,
     "pulseParameter": "attention", "speed": 2, "bools": ["attention"]}]}]})");
  auto* loaded = scene->Find("Chest")->GetComponent<Animator>();
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->Clips().size(), 2u);
  EXPECT_EQ(loaded->Clips()[0].kind, AnimClipKind::Pop);
  EXPECT_EQ(loaded->Clips()[0].parameter, "open");
  EXPECT_EQ(loaded->Clips()[0].sprite, "chest_open");
  // "openDuration" ends up in the clip's `period`.
  EXPECT_FLOAT_EQ(loaded->Clips()[0].period, 0.5f);
  EXPECT_EQ(loaded->Clips()[1].kind, AnimClipKind::Pulse);
  EXPECT_EQ(loaded->Clips()[1].parameter, "attention");
  EXPECT_FLOAT_EQ(loaded->Speed(), 2);
  EXPECT_TRUE(loaded->GetBool("attention"));
}

TEST_F(AnimatorTest, BadClipContentIsALoadError) {
  struct Case {
    const char* properties;
    // Text the error must contain, so that whoever wrote the content can find the mistake.
    const char* mentions;
  };
  for (const Case& c : {Case{R"("clips": ["dance"])", "dance"},
                        Case{R"("clips": ["walk"], "walkPeriod": 0)", "walkPeriod"}}) {
    std::vector<std::string> errors =
        TryLoad(std::string(R"({"roots": [{"name": "Cow", "components": [{"type": "Animator", )") +
                c.properties + "}]}]}");
    // Stops here if there are no errors, since front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty()) << c.properties;
    EXPECT_NE(errors.front().find(c.mentions), std::string::npos) << errors.front();
  }
}

}  // namespace
}  // namespace platform
