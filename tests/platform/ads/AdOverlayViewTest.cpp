/*
 * Checks how the ad overlay is drawn and how presses on it are routed, without a display. Each
 * test fills an OverlayState, has AppendAdOverlay add items to a draw list, and searches that list
 * or asks the hit-test functions about single points. Coordinates are canvas units with the origin
 * in the middle and y growing upwards, so the canvas runs from -540 to 540 and from -960 to 960.
 */
#include "platform/ads/AdOverlayView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace platform {
namespace {

OverlayState Shown(AdFormat kind, double secondsLeft, bool canClose) {
  OverlayState state;
  state.visible = true;
  state.kind = kind;
  state.lengthSeconds = 5;
  state.secondsLeft = secondsLeft;
  state.canClose = canClose;
  return state;
}

// Matches the whole text of an item, so looking for "4" is not satisfied by a longer string that
// contains it.
bool HasText(const DrawList& list, const std::string& text) {
  for (const DrawItem& item : list.items) {
    if (item.kind == DrawKind::Text && item.text == text) return true;
  }
  return false;
}

TEST(AdOverlayView, NothingWhenNoAdIsUp) {
  DrawList list;
  AppendAdOverlay(OverlayState{}, list, "en");
  EXPECT_TRUE(list.items.empty());
}

TEST(AdOverlayView, FullScreenAdCoversTheCanvasWithCardCountdownAndClose) {
  DrawList list;
  list.items.emplace_back();  // what the game drew stays below
  AppendAdOverlay(Shown(AdFormat::Rewarded, 3.2, true), list, "en");
  ASSERT_GE(list.items.size(), 5u);
  // Item 0 is the one the game drew, so the overlay's own items start at 1: first the dimming
  // layer, then the card.
  const DrawItem& dim = list.items[1];
  EXPECT_EQ(dim.kind, DrawKind::Solid);
  EXPECT_EQ(dim.rect, (Rect{-540, -960, 1080, 1920}));
  EXPECT_LT(dim.color.a, 1.0f);
  EXPECT_GT(dim.color.a, 0.5f);
  EXPECT_EQ(list.items[2].rect, AdOverlayCardRect());
  EXPECT_TRUE(HasText(list, "Advertisement"));
  EXPECT_TRUE(HasText(list, "4")) << "seconds left round up";
  EXPECT_TRUE(HasText(list, "\xC3\x97")) << "close button";
  // Starts at 1 because the language belongs to the overlay's items; the game's item was never
  // given one.
  for (size_t i = 1; i < list.items.size(); ++i) EXPECT_EQ(list.items[i].languageCode, "en");
}

TEST(AdOverlayView, TheCardShowsTheHouseAdAndARewardedAdsState) {
  const std::string earned = "Reward earned! Close to collect it";
  const std::string hint = "Watch to the end for the reward";
  DrawList counting;
  AppendAdOverlay(Shown(AdFormat::Rewarded, 3, true), counting, "en");
  // The picture is found by its kind, not by a fixed index, so other items may be added around it.
  const auto picture = std::find_if(counting.items.begin(), counting.items.end(),
                                    [](const DrawItem& item) { return item.kind == DrawKind::Sprite; });
  ASSERT_NE(picture, counting.items.end());
  EXPECT_EQ(picture->image, "ad_house");
  EXPECT_TRUE(AdOverlayCardRect().Contains(picture->rect.Center()));
  EXPECT_TRUE(HasText(counting, hint));
  EXPECT_FALSE(HasText(counting, earned));

  // With no seconds left the hint gives way to the earned message, and the countdown goes away
  // instead of showing 0.
  DrawList done;
  AppendAdOverlay(Shown(AdFormat::Rewarded, 0, true), done, "en");
  EXPECT_TRUE(HasText(done, earned));
  EXPECT_FALSE(HasText(done, hint));
  EXPECT_FALSE(HasText(done, "0")) << "no countdown once it has ended";

  DrawList interstitial;
  AppendAdOverlay(Shown(AdFormat::Interstitial, 0, true), interstitial, "en");
  EXPECT_FALSE(HasText(interstitial, earned)) << "an interstitial pays nothing";
}

TEST(AdOverlayView, CloseButtonOnlyWhenItWorks) {
  DrawList list;
  AppendAdOverlay(Shown(AdFormat::Interstitial, 2, false), list, "en");
  EXPECT_FALSE(HasText(list, "\xC3\x97"));
  EXPECT_TRUE(HasText(list, "2"));
  // A press in the middle of the button's place must not count as a close while closing is not
  // allowed.
  EXPECT_FALSE(AdOverlayHitsClose(Shown(AdFormat::Interstitial, 2, false), AdOverlayCloseRect().Center()));
}

TEST(AdOverlayView, WordingFollowsTheLanguageAndFallsBackToEnglish) {
  struct Case {
    const char* code;
    const char* text;
    const char* font;
  };
  const Case cases[] = {{"en", "Advertisement", "en"},
                        {"zh-cn", "广告", "zh-cn"},
                        {"zh-tw", "廣告", "zh-tw"},
                        {"fr", "Advertisement", "en"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    DrawList list;
    AppendAdOverlay(Shown(AdFormat::Interstitial, 0, true), list, c.code);
    EXPECT_TRUE(HasText(list, c.text));
    // The language code has to match the wording: French falls back to English text, so its items
    // carry "en" and not "fr".
    EXPECT_EQ(list.items.back().languageCode, c.font);
  }
}

TEST(AdOverlayView, HitTestsRouteCloseAdAndSwallowTheRest) {
  OverlayState state = Shown(AdFormat::Rewarded, 1, true);
  Vec2 close = AdOverlayCloseRect().Center();
  Vec2 card = AdOverlayCardRect().Center();
  // Inside the canvas, 20 units above its bottom edge, but off the card: such a press does nothing
  // in the ad and still must not reach the game.
  Vec2 outside{0, -940};
  EXPECT_TRUE(AdOverlayHitsClose(state, close));
  EXPECT_FALSE(AdOverlayHitsAd(state, close));
  EXPECT_FALSE(AdOverlayHitsClose(state, card));
  EXPECT_TRUE(AdOverlayHitsAd(state, card));
  EXPECT_FALSE(AdOverlayHitsAd(state, outside));
  for (Vec2 point : {close, card, outside}) EXPECT_TRUE(AdOverlayBlocksInput(state, point));

  // With no ad up, the same points are free again and go to the game.
  OverlayState none;
  EXPECT_FALSE(AdOverlayHitsClose(none, close));
  EXPECT_FALSE(AdOverlayBlocksInput(none, card));
}

TEST(AdOverlayView, BannerStripAtTheBottomTakesOnlyItsOwnPresses) {
  // Only the banner is set and no full-screen ad, so a press in the middle of the canvas passes
  // through to the game.
  OverlayState state;
  state.bannerVisible = true;
  DrawList list;
  AppendAdOverlay(state, list, "en");
  ASSERT_FALSE(list.items.empty());
  Rect banner = list.items[0].rect;
  EXPECT_EQ(banner, AdOverlayBannerRect());
  EXPECT_EQ(banner.y, -960);
  EXPECT_EQ(banner.width, 1080);
  EXPECT_TRUE(AdOverlayHitsAd(state, banner.Center()));
  EXPECT_TRUE(AdOverlayBlocksInput(state, banner.Center()));
  EXPECT_FALSE(AdOverlayBlocksInput(state, {0, 0}));
}

}  // namespace
}  // namespace platform
