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
constexpr Color CardColor{0.95f, 0.95f, 0.92f, 1};
constexpr Color InkColor{0.15f, 0.15f, 0.15f, 1};
constexpr Color MutedInk{0.45f, 0.45f, 0.45f, 1};
constexpr Color CloseColor{0.25f, 0.25f, 0.25f, 1};
constexpr Color BannerColor{0.22f, 0.24f, 0.3f, 1};

struct Wording {
  std::string_view code;
  std::string_view advertisement;
  std::string_view rewardHint;  // what closing early costs; rewarded ads only
};
constexpr Wording Wordings[] = {
    {"en", "Advertisement", "Watch to the end for the reward"},
    {"zh-cn", "广告", "看完广告即可获得奖励"},
    {"zh-tw", "廣告", "看完廣告即可獲得獎勵"},
};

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

DrawItem Label(Rect rect, std::string text, float fontSize, Color color, std::string_view languageCode) {
  DrawItem item;
  item.kind = DrawKind::Text;
  item.rect = rect;
  item.color = color;
  item.text = std::move(text);
  item.fontSize = fontSize;
  item.align = TextAlign::Center;
  item.richText = false;
  item.languageCode = std::string(languageCode);
  return item;
}

// Whole seconds left, rounded up so that "0" appears only once the countdown has ended.
int SecondsShown(double secondsLeft) {
  if (!std::isfinite(secondsLeft) || secondsLeft <= 0) return 0;
  return static_cast<int>(std::ceil(secondsLeft));
}

}  // namespace

Rect AdOverlayScreenRect() { return {-CanvasWidth / 2, -CanvasHeight / 2, CanvasWidth, CanvasHeight}; }

Rect AdOverlayCardRect() { return {-CardWidth / 2, -CardHeight / 2, CardWidth, CardHeight}; }

Rect AdOverlayCloseRect() {
  Rect card = AdOverlayCardRect();
  return {card.x + card.width - CloseMargin - CloseSize, card.y + card.height - CloseMargin - CloseSize, CloseSize,
          CloseSize};
}

Rect AdOverlayBannerRect() { return {-CanvasWidth / 2, -CanvasHeight / 2, CanvasWidth, BannerHeight}; }

void AppendAdOverlay(const OverlayState& state, DrawList& list, std::string_view languageCode) {
  const Wording& wording = WordingFor(languageCode);
  std::string_view code = wording.code;

  if (state.bannerVisible) {
    Rect banner = AdOverlayBannerRect();
    list.items.push_back(Solid(banner, BannerColor));
    list.items.push_back(Label(banner, std::string(wording.advertisement), 44, Color::White(), code));
  }
  if (!state.visible) return;

  Rect card = AdOverlayCardRect();
  list.items.push_back(Solid(AdOverlayScreenRect(), Dim));
  list.items.push_back(Solid(card, CardColor));
  list.items.push_back(
      Label({card.x, card.y + card.height - 260, card.width, 120}, std::string(wording.advertisement), 72, InkColor, code));
  list.items.push_back(Label({card.x, card.y + card.height / 2 - 150, card.width, 300},
                             fmt::format("{}", SecondsShown(state.secondsLeft)), 220, InkColor, code));
  if (state.kind == AdFormat::Rewarded) {
    list.items.push_back(Label({card.x, card.y + 160, card.width, 100}, std::string(wording.rewardHint), 44, MutedInk, code));
  }
  if (state.canClose) {
    Rect close = AdOverlayCloseRect();
    list.items.push_back(Solid(close, CloseColor));
    // U+00D7: every font we ship has it.
    list.items.push_back(Label(close, "\xC3\x97", 84, Color::White(), code));
  }
}

bool AdOverlayHitsClose(const OverlayState& state, Vec2 canvasPoint) {
  return state.visible && state.canClose && AdOverlayCloseRect().Contains(canvasPoint);
}

bool AdOverlayHitsAd(const OverlayState& state, Vec2 canvasPoint) {
  if (state.visible) return AdOverlayCardRect().Contains(canvasPoint) && !AdOverlayHitsClose(state, canvasPoint);
  return state.bannerVisible && AdOverlayBannerRect().Contains(canvasPoint);
}

bool AdOverlayBlocksInput(const OverlayState& state, Vec2 canvasPoint) {
  return state.visible || (state.bannerVisible && AdOverlayBannerRect().Contains(canvasPoint));
}

}  // namespace platform
