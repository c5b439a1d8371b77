// Deferred poses: where frames are not drawn, animators advance their clips but their nodes move
// only when the schedule writes the poses, and then exactly as if they had been written every frame.

#include "platform/anim/PoseSchedule.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Node.h"
#include "tests/platform/anim/AnimTestSupport.h"

namespace platform {
namespace {

// Holds the schedule for the tests that defer. TearDown destroys the scene before the fixture's
// members go, so the schedule outlives the animators in it.
class PoseScheduleTest : public AnimTest {
 protected:
  // A node with an animator playing `clip` at rest pose (10, 20), scale 2, rotation 5.
  Animator* Animated(const AnimClip& clip, const char* name = "Model") {
    Node* node = scene->CreateRoot(name);
    // The rest pose differs from the defaults, so a clip that overwrites it instead of moving
    // relative to it shows up in the comparisons.
    node->SetAnchoredPosition({10, 20});
    node->SetLocalScale({2, 2, 1});
    node->SetLocalRotation(5);
    auto* animator = node->AddComponent<Animator>();
    animator->AddClip(clip);
    if (!clip.parameter.empty()) animator->SetBool(clip.parameter, true);
    return animator;
  }
  // Adds the schedule to the services already installed, keeping the fixture's time and generator.
  // Animators pose eagerly until this is called. TearDown puts back the services saved in SetUp,
  // which takes the schedule out again.
  void Defer() {
    Services services = InstalledServices();
    services.poses = &schedule;
    InstallServices(services);
  }
  PoseSchedule schedule;
};

struct PoseCase {
  const char* name;
  AnimClip clip;
  int frames;
};
void PrintTo(const PoseCase& c, std::ostream* os) {
  *os << c.name;
}

// At 60 frames a second, 7 frames are about 0.12 s and 611 about 10.2 s. The long walk would
// reveal any drift between poses written every frame and one written at the end.
const PoseCase PoseCases[] = {
    {"WalkMidStride", {AnimClipKind::Walk, "walk", 0.5f, 8, 3, {}}, 7},
    {"WalkAfterManyStrides", {AnimClipKind::Walk, "walk", 0.5f, 8, 3, {}}, 611},
    {"Pulse", {AnimClipKind::Pulse, "", 0.9f, 0.06f, 0, {}}, 23},
    {"PopUnderWay", {AnimClipKind::Pop, "open", 0.3f, 0.2f, 0, {}}, 4},
    {"Spin", {AnimClipKind::Spin, "", 1, 0, 0, {}}, 37},
};

// Adds the parameter to the existing fixture. TestWithParam would not do here, because it brings a
// second Test base.
class DeferredPose : public PoseScheduleTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(DeferredPose, IsWrittenOnFlushExactlyAsEveryFrameWritesIt) {
  Node* eager = Animated(GetParam().clip, "Eager")->GetNode();
  Frames(GetParam().frames, 1.0f / 60);
  const Vec2 position = eager->AnchoredPosition();
  const float rotation = eager->LocalRotation();
  const Vec3 scale = eager->LocalScale();
  // This destroys the eager node, which is why its pose was copied out above. The game clock is
  // not reset, so the pose must depend only on time since the animator's own start.
  scene = std::make_unique<Scene>("deferred");
  Defer();
  Node* deferred = Animated(GetParam().clip, "Deferred")->GetNode();
  Frames(GetParam().frames, 1.0f / 60);

  EXPECT_EQ(deferred->AnchoredPosition(), Vec2(10, 20)) << "nothing looked: the node stays at rest";
  EXPECT_EQ(deferred->LocalRotation(), 5);
  // One entry however many frames have passed: waiting again does not add the animator twice.
  EXPECT_EQ(schedule.Pending(), 1u);
  schedule.Flush();
  EXPECT_EQ(schedule.Pending(), 0u);
  EXPECT_EQ(deferred->AnchoredPosition(), position);
  EXPECT_EQ(deferred->LocalRotation(), rotation);
  EXPECT_EQ(deferred->LocalScale(), scale);
}

INSTANTIATE_TEST_SUITE_P(Clips, DeferredPose, ::testing::ValuesIn(PoseCases),
                         [](const ::testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

// Between looks a deferred animator sleeps; what wakes it (a look, a change of speed) must leave
// its poses as an animator writing every frame has them, look after look.
TEST_F(PoseScheduleTest, ASleepingAnimatorPosesAsEveryFrameThroughLooksAndSpeedChanges) {
  const AnimClip walk{AnimClipKind::Walk, "walk", 0.45f, 6, 2, {}};
  auto play = [&](Animator* animator, bool asleep) {
    std::vector<Vec2> seen;
    for (int look = 0; look < 4; ++look) {
      Frames(17, 1.0f / 60);
      if (asleep) {
        EXPECT_TRUE(animator->FrameIdle()) << "a deferred walk needs no frame of its own";
      }
      // The speed changes before the flush, while 17 frames are still unwritten, and those must
      // count at the old speed. The third look therefore shows 34 frames at speed 1 plus 17 at
      // 2.5, as much as 76.5 plain frames.
      if (look == 1) animator->SetSpeed(2.5f);
      if (look == 2) animator->SetSpeed(0.5f);
      schedule.Flush();
      seen.push_back(animator->GetNode()->AnchoredPosition());
      // The rotation travels in a Vec2 so that one vector comparison covers both position and
      // angle.
      seen.push_back({animator->GetNode()->LocalRotation(), 0});
    }
    return seen;
  };
  const std::vector<Vec2> eager = play(Animated(walk, "Eager"), false);

  scene = std::make_unique<Scene>("deferred");
  // Assigned in place, so the pointer in the services stays valid, and both runs start from the
  // same clock.
  time = GameTime{};
  Defer();
  EXPECT_EQ(play(Animated(walk, "Deferred"), true), eager);
}

TEST_F(PoseScheduleTest, AClipThatStopsPutsTheNodeBackAtOnceAndTheAnimatorIdles) {
  Defer();
  Animator* animator = Animated({AnimClipKind::Walk, "walk", 0.5f, 8, 3, {}});
  Frames(5, 1.0f / 60);
  schedule.Flush();  // something looked: the node stands posed
  ASSERT_NE(animator->GetNode()->AnchoredPosition(), Vec2(10, 20));

  // Nothing would be left to write the rest pose once the clip has stopped, so the next frame
  // writes it directly instead of waiting for a flush.
  animator->SetBool("walk", false);
  Frames(1, 1.0f / 60);
  EXPECT_EQ(animator->GetNode()->AnchoredPosition(), Vec2(10, 20)) << "back at rest with no flush";
  EXPECT_EQ(animator->GetNode()->LocalRotation(), 5);
  EXPECT_EQ(schedule.Pending(), 0u);
  EXPECT_TRUE(animator->FrameIdle());
}

TEST_F(PoseScheduleTest, AnAnimatorThatGoesLeavesTheSchedule) {
  Defer();
  const AnimClip walk{AnimClipKind::Walk, "walk", 0.5f, 8, 3, {}};
  Animator* disabled = Animated(walk, "Disabled");
  Animator* destroyed = Animated(walk, "Destroyed");
  Animator* kept = Animated(walk, "Kept");
  Frames(3, 1.0f / 60);
  ASSERT_EQ(schedule.Pending(), 3u);

  disabled->SetEnabled(false);
  destroyed->GetNode()->Destroy();
  // Destroy only marks the node; it is really deleted here, and `destroyed` must not be used
  // afterwards.
  scene->FlushDestroyed();
  // Copied while the original is waiting, which is the state the copy must not take over.
  std::unique_ptr<Node> copy = InstantiateDetached(*kept->GetNode());
  EXPECT_EQ(schedule.Pending(), 1u) << "the copy of a waiting animator does not wait";
  schedule.Flush();  // must not reach the animators that went
  EXPECT_NE(kept->GetNode()->AnchoredPosition(), Vec2(10, 20));
  EXPECT_EQ(disabled->GetNode()->AnchoredPosition(), Vec2(10, 20));
}

}  // namespace
}  // namespace platform
