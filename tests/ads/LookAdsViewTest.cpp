/*
 * Checks that an ad button can be pressed only while a rewarded ad is ready, and that its waiting
 * indicator shows the rest of the time. The fixture builds the button, its "Loading" child and the
 * view under test, while the fake SDK loads and displays ads. Each SDK event needs Settle() and
 * then Frame() before its effect on the button can be checked.
 */
#include "ads/LookAdsView.h"

#include "tests/ads/AdsTestSupport.h"

#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace {

using platform::AdFormat;

class LookAdsViewTest : public ads_testing::AdsScene {
 protected:
  void SetUp() override {
    Build();
    Frame();
  }

  // An ad button with its waiting indicator, started by the next frame.
  platform::Node* AddView() {
    platform::Node* node = root->CreateChild("AdButton");
    button = node->AddComponent<platform::Button>();
    loading = node->CreateChild("Loading");
    node->AddComponent<LookAdsView>();
    Frame();
    return node;
  }

  void LoadRewarded() {
    sdk.CompleteLoad(AdFormat::Rewarded);
    Settle();
    Frame();
  }

  platform::Button* button = nullptr;
  platform::Node* loading = nullptr;
};

TEST_F(LookAdsViewTest, StartsDisabledWithTheIndicatorAndEnablesWhenTheAdLoads) {
  AddView();
  EXPECT_FALSE(button->Interactable());
  EXPECT_TRUE(loading->ActiveSelf());
  LoadRewarded();
  EXPECT_TRUE(button->Interactable());
  EXPECT_FALSE(loading->ActiveSelf());
}

TEST_F(LookAdsViewTest, ShowsAReadyAdAtOnceAndFollowsItsConsumption) {
  // The ad is ready before the view exists, so the view must read the current state when it starts
  // instead of waiting for a notification.
  LoadRewarded();
  AddView();
  EXPECT_TRUE(button->Interactable());
  manager->ShowRewardedAd(RewardAdType::GetMoney);
  sdk.Display();
  Settle();
  Frame();
  EXPECT_FALSE(button->Interactable());
  EXPECT_TRUE(loading->ActiveSelf());
}

TEST_F(LookAdsViewTest, ADestroyedViewIsSkippedByLaterNotifications) {
  platform::Node* node = AddView();
  scene->MarkForDestroy(node);
  Frame();
  LoadRewarded();  // must not reach the destroyed view
  EXPECT_TRUE(manager->IsLoaded());
}

}  // namespace
