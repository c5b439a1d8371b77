/*
 * Plays the shine and dissolve effects frame by frame and checks the values that reach the drawn
 * sprite, not the effects' inner state. The fixture puts an Image on a root node; a playback test
 * adds an effect to that same node, moves time on with Frames and reads the outcome by drawing the
 * image into a fresh list. A shine of -1 in the draw item means no band, while dissolve runs from
 * 0, whole, to 1, gone. The last test takes its effects from loaded scene text instead.
 */
#include "platform/anim/DissolveEffect.h"
#include "platform/anim/ShineEffect.h"

#include "platform/ui/Image.h"
#include "tests/platform/anim/AnimTestSupport.h"

#include <vector>

namespace platform {
namespace {

class EffectsTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    node = scene->CreateRoot("Tube");
    node->SetSizeDelta({100, 40});
    image = node->AddComponent<Image>();
    image->SetSprite("tube");
  }
  // What the image draws this frame.
  DrawItem Drawn() const {
    DrawList list;
    DrawContext context{list, Affine{}, 1, false, Rect{}};
    image->Draw(context);
    // The checked at() throws when the image drew nothing, so the test fails there instead of
    // reading past an empty list.
    return list.items.at(0);
  }
  Node* node = nullptr;
  Image* image = nullptr;
};

TEST_F(EffectsTest, ShineSweepsOnceAcrossThenLeavesNoBand) {
  auto* shine = node->AddComponent<ShineEffect>();
  shine->SetDuration(0.5f);
  EXPECT_EQ(Drawn().shine, -1);
  shine->Play();
  EXPECT_EQ(Drawn().shine, 0);
  std::vector<float> band;
  for (int i = 0; i < 5; ++i) {
    Frames(1, 0.125f);
    band.push_back(Drawn().shine);
  }
  // Each frame adds 0.125 / 0.5 = 0.25, which floats hold exactly, so plain equality works. The
  // fourth frame reaches the duration and gives -1 rather than 1, and the fifth shows that the
  // sweep does not wrap round.
  EXPECT_EQ(band, (std::vector<float>{0.25f, 0.5f, 0.75f, -1, -1}));
  EXPECT_FALSE(shine->IsPlaying());

  shine->Play();
  Frames(1, 0.125f);
  shine->Play();  // from the start again
  EXPECT_EQ(Drawn().shine, 0);
  shine->Stop();
  EXPECT_EQ(Drawn().shine, -1);
}

TEST_F(EffectsTest, ShineRunsOnGameTimeAndEndsWhenDeactivated) {
  auto* shine = node->AddComponent<ShineEffect>();
  shine->SetDuration(1);
  shine->Play();
  time.SetTimeScale(0);
  Frames(10, 0.125f);
  EXPECT_EQ(Drawn().shine, 0);
  time.SetTimeScale(1);
  Frames(2, 0.125f);
  EXPECT_FLOAT_EQ(Drawn().shine, 0.25f);
  node->SetActive(false);
  EXPECT_FALSE(shine->IsPlaying());
  EXPECT_EQ(Drawn().shine, -1) << "no band left frozen on a hidden tube";
}

TEST_F(EffectsTest, DissolveReachesGoneThenCallsBackOnce) {
  auto* dissolve = node->AddComponent<DissolveEffect>();
  dissolve->SetDuration(0.5f);
  int done = 0;
  dissolve->Play([&] { ++done; });
  EXPECT_EQ(Drawn().dissolve, 0);
  Frames(2, 0.125f);
  EXPECT_FLOAT_EQ(Drawn().dissolve, 0.5f);
  EXPECT_EQ(done, 0);
  Frames(2, 0.125f);
  EXPECT_EQ(Drawn().dissolve, 1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(dissolve->IsPlaying());
  Frames(4, 0.125f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Drawn().dissolve, 1) << "holds gone";

  dissolve->Stop();
  EXPECT_EQ(Drawn().dissolve, 0) << "whole again";
}

TEST_F(EffectsTest, DissolveCutShortDropsItsCallback) {
  auto* dissolve = node->AddComponent<DissolveEffect>();
  dissolve->SetDuration(0.5f);
  int done = 0;
  dissolve->Play([&] { ++done; });
  Frames(1, 0.125f);
  dissolve->Play();  // restarted without a callback
  // One second is twice the duration, so the first callback would have run by now if the restart
  // had kept it.
  Frames(8, 0.125f);
  EXPECT_EQ(done, 0);

  dissolve->Play([&] { ++done; });
  Frames(1, 0.125f);
  node->SetActive(false);
  EXPECT_EQ(Drawn().dissolve, 0);
  node->SetActive(true);
  Frames(8, 0.125f);
  EXPECT_EQ(done, 0);
}

TEST_F(EffectsTest, CallbackMayPlayTheDissolveAgain) {
  auto* dissolve = node->AddComponent<DissolveEffect>();
  dissolve->SetDuration(0.25f);
  int done = 0;
  // The lambda refers to itself through this named std::function, captured by reference, so the
  // variable must outlive the plays. Each play takes two frames, so three plays fit well within
  // the twelve frames below.
  std::function<void()> again = [&] {
    if (++done < 3) dissolve->Play(again);
  };
  dissolve->Play(again);
  Frames(12, 0.125f);
  EXPECT_EQ(done, 3);
}

TEST_F(EffectsTest, ContentSetsDurations) {
  Load(R"({"roots": [{"name": "Unlock", "components": [{"type": "Image"},
    {"type": "DissolveEffect", "duration": 0.8}, {"type": "ShineEffect", "duration": 0.4}]}]})");
  Node* unlock = scene->Find("Unlock");
  EXPECT_FLOAT_EQ(unlock->GetComponent<DissolveEffect>()->Duration(), 0.8f);
  EXPECT_FLOAT_EQ(unlock->GetComponent<ShineEffect>()->Duration(), 0.4f);
}

}  // namespace
}  // namespace platform
