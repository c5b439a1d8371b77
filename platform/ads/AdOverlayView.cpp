/*
 * Turns an overlay state into draw items and answers which part of the overlay a press hits.
 * Drawing and hit tests use the same rectangle functions, so a change of layout moves both
 * together. Nothing is kept between calls: the result depends on the state, the language and the
 * constants alone. Items are appended back to front, first the banner, then the dimming, the card
 * and the close button, so their order in the code decides what covers what.
 */
#include "platform/ads/AdOverlayView.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace platform {
namespace {

constexpr float CanvasWidth = 1080;
constexpr float CanvasHeight = 1920;
constexpr float CardWidth = 880;
constexpr float CardHeight = 1320;
constexpr float CloseSize = 120;
constexpr float CloseMargin = 24;
constexpr float BannerHeight = 150;

constexpr Color Dim{0, 0, 0, 0.88f};
constexpr Color CardColor{1, 0.98f, 0.93f, 1};
constexpr Color InkColor{0.27f, 0.2f, 0.13f, 1};
constexpr Color MutedInk{0.5f, 0.43f, 0.35f, 1};
constexpr Color TagColor{0.9f, 0.84f, 0.72f, 1};
constexpr Color CloseColor{0.25f, 0.25f, 0.25f, 0.85f};
constexpr Color CountdownColor{0.25f, 0.25f, 0.25f, 0.6f};
constexpr Color ActionColor{0.33f, 0.72f, 0.27f, 1};
constexpr Color EarnedColor{0.2f, 0.62f, 0.25f, 1};
constexpr Color BannerColor{0.22f, 0.24f, 0.3f, 1};

// The picture of the house ad the network shows: art the game's content provides.
constexpr std::string_view HouseAdArt = "ad_house";

struct Wording {
  std::string_view code;
  std::string_view advertisement;
  std::string_view headline;
  std::string_view line;
  std::string_view action;
  std::string_view rewardHint;    // what closing early costs; rewarded ads only
  std::string_view rewardEarned;  // a rewarded ad watched to its end
};
// The first entry is the fallback for unknown codes, so English must stay first.
constexpr Wording Wordings[] = {
    {"en", "Advertisement", "Your herd is waiting", "Upgrade cows, bottle milk, grow the farm", "Play now",
     "Watch to the end for the reward", "Reward earned! Close to collect it"},
    {"zh-cn", "广告", "你的牛群在等你", "升级奶牛，装瓶牛奶，扩建农场", "立即开玩", "看完广告即可获得奖励",
     "已获得奖励！关闭即可领取"},
    {"zh-tw", "廣告", "你的牛群在等你", "升級乳牛，裝瓶牛奶，擴建農場", "立即開玩", "看完廣告即可獲得獎勵",
     "已獲得獎勵！關閉即可領取"},
};

// Codes are compared exactly: "zh-cn" matches, while "zh-CN" or "zh" gets the English wording.
const Wording& WordingFor(std::string_view languageCode) {
  for (const Wording& wording : Wordings) {
    if (wording.code == languageCode) return wording;
  }
  return Wordings[0];
}

DrawItem Solid(Rect rect, Color color) {
  DrawItem item;
  item.kind = DrawKind::Solid;
  item.rect = rect;
  item.color = color;
  return item;
}

DrawItem Picture(Rect rect, std::string_view image) {
  DrawItem item;
  item.kind = DrawKind::Sprite;
  item.rect = rect;
  item.color = Color::White();
  item.image = std::string(image);
  // The card gives the picture an 800 x 600 box; this keeps art of other proportions from being
  // stretched to it.
  item.preserveAspect = true;
  return item;
}

DrawItem Label(Rect rect, std::string text, float fontSize, Color color, std::string_view languageCode) {
  DrawItem item;
  item.kind = DrawKind::Text;
  item.rect = rect;
  item.color = color;
  item.text = std::move(text);
  item.fontSize = fontSize;
  item.align = TextAlign::Center;
  item.richText = false;
  item.bestFit = true;
  // Best fit may go down to half the asked size, so the headline of 66 has a floor of 33 when a
  // translation runs long.
  item.minFontSize = fontSize / 2;
  item.languageCode = std::string(languageCode);
  return item;
}

// Whole seconds left, rounded up so that "0" appears only once the countdown has ended.
int SecondsShown(double secondsLeft) {
  // Tested before the cast, because converting NaN or infinity to int is undefined. Such values
  // count as ended. Otherwise 0.2 gives 1 and 3.0 gives 3.
  if (!std::isfinite(secondsLeft) || secondsLeft <= 0) return 0;
  return static_cast<int>(std::ceil(secondsLeft));
}

// The card from the top: a tag and the countdown / close row, the picture, the headline and
// its line, the call to action, then the reward status of a rewarded ad.
void AppendCard(const OverlayState& state, DrawList& list, const Wording& wording) {
  const std::string_view code = wording.code;
  const Rect card = AdOverlayCardRect();
  // With y up, the top edge is -660 + 1320 = 660 and rows are placed by subtracting from it. An
  // offset names a row's lower edge: the picture starts at 660 - 760 = -100 and reaches up to 500.
  const float top = card.y + card.height;
  list.items.push_back(Solid(card, CardColor));
  list.items.push_back(Solid({card.x + 40, top - 110, 300, 70}, TagColor));
  list.items.push_back(Label({card.x + 40, top - 110, 300, 70}, std::string(wording.advertisement), 40, MutedInk, code));
  list.items.push_back(Picture({card.x + 40, top - 760, card.width - 80, 600}, HouseAdArt));
  list.items.push_back(Label({card.x + 40, top - 880, card.width - 80, 100}, std::string(wording.headline), 66, InkColor, code));
  list.items.push_back(Label({card.x + 40, top - 960, card.width - 80, 70}, std::string(wording.line), 40, MutedInk, code));
  const Rect action{card.x + 190, top - 1110, card.width - 380, 120};
  list.items.push_back(Solid(action, ActionColor));
  list.items.push_back(Label(action, std::string(wording.action), 54, Color::White(), code));

  // Uses the rounded number, not the raw seconds, so the reward status changes in the same frame
  // in which the countdown disappears.
  const bool counting = SecondsShown(state.secondsLeft) > 0;
  if (state.kind == AdFormat::Rewarded) {
    // Fills the lowest 150 units of the card, y -660 to -510. The action button starts at 660 -
    // 1110 = -450, which leaves a gap of 60; a taller status needs the rows above moved.
    const Rect status{card.x, card.y, card.width, 150};
    if (counting) {
      list.items.push_back(Label(status, std::string(wording.rewardHint), 42, MutedInk, code));
    } else {
      list.items.push_back(Solid(status, EarnedColor));
      list.items.push_back(Label(status, std::string(wording.rewardEarned), 46, Color::White(), code));
    }
  }
  // The countdown sits left of the close button while both show, in its place otherwise.
  if (counting) {
    Rect countdown = AdOverlayCloseRect();
    // Moves left by 120 + 24 = 144, from x 296 to 152, so the countdown ends at 272, one margin
    // short of the close button.
    if (state.canClose) countdown.x -= countdown.width + CloseMargin;
    list.items.push_back(Solid(countdown, CountdownColor));
    list.items.push_back(Label(countdown, fmt::format("{}", SecondsShown(state.secondsLeft)), 64, Color::White(), code));
  }
}

}  // namespace

// The origin is the centre, so the lower left corner lies at (-540, -960).
Rect AdOverlayScreenRect() { return {-CanvasWidth / 2, -CanvasHeight / 2, CanvasWidth, CanvasHeight}; }

Rect AdOverlayCardRect() { return {-CardWidth / 2, -CardHeight / 2, CardWidth, CardHeight}; }

// The top right corner of the card, inset by the margin: x = -440 + 880 - 24 - 120 = 296 and y =
// -660 + 1320 - 24 - 120 = 516.
Rect AdOverlayCloseRect() {
  Rect card = AdOverlayCardRect();
  return {card.x + card.width - CloseMargin - CloseSize, card.y + card.height - CloseMargin - CloseSize, CloseSize,
          CloseSize};
}

// Spans y -960 to -810. The card begins at -660, so the two do not overlap.
Rect AdOverlayBannerRect() { return {-CanvasWidth / 2, -CanvasHeight / 2, CanvasWidth, BannerHeight}; }

void AppendAdOverlay(const OverlayState& state, DrawList& list, std::string_view languageCode) {
  const Wording& wording = WordingFor(languageCode);
  // Taken from the chosen wording, not from the argument: an unknown "fr" draws English text and
  // must also ask for the "en" font.
  const std::string_view code = wording.code;

  // Appended before the full-screen part, so the dimming covers a banner that is still up.
  if (state.bannerVisible) {
    Rect banner = AdOverlayBannerRect();
    list.items.push_back(Solid(banner, BannerColor));
    list.items.push_back(Label(banner, std::string(wording.advertisement), 44, Color::White(), code));
  }
  if (!state.visible) return;

  list.items.push_back(Solid(AdOverlayScreenRect(), Dim));
  AppendCard(state, list, wording);
  // Comes after the card, since the button lies within the card's area and would otherwise be
  // painted over.
  if (state.canClose) {
    Rect close = AdOverlayCloseRect();
    list.items.push_back(Solid(close, CloseColor));
    // U+00D7: every font we ship has it.
    list.items.push_back(Label(close, "\xC3\x97", 84, Color::White(), code));
  }
}

// Needs the same two flags as the drawing of the button, so a press cannot close an ad before the
// button appears.
bool AdOverlayHitsClose(const OverlayState& state, Vec2 canvasPoint) {
  return state.visible && state.canClose && AdOverlayCloseRect().Contains(canvasPoint);
}

bool AdOverlayHitsAd(const OverlayState& state, Vec2 canvasPoint) {
  // A full-screen ad hides the banner from presses too: one on the dimmed strip hits nothing.
  // Until closing is allowed, the button's corner counts as part of the card.
  if (state.visible) return AdOverlayCardRect().Contains(canvasPoint) && !AdOverlayHitsClose(state, canvasPoint);
  return state.bannerVisible && AdOverlayBannerRect().Contains(canvasPoint);
}

bool AdOverlayBlocksInput(const OverlayState& state, Vec2 canvasPoint) {
  // A visible full-screen ad blocks presses outside its card as well, whereas a banner alone
  // blocks just its own strip.
  return state.visible || (state.bannerVisible && AdOverlayBannerRect().Contains(canvasPoint));
}

}  // namespace platform
