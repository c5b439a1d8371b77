#pragma once
// Drawing and hit-testing of the local ad network's overlay, for engines that draw the ads of a
// network without drawing of its own. Canvas units: 1080 x 1920, origin at the centre, y up.
//
// A full-screen ad is a card over a dimmed screen: the network's house ad (the picture is the
// art "ad_house" of the content, with a headline, a line and a call to action), the seconds
// left, the close button once it works, and for a rewarded ad its state: a hint to watch to
// the end while counting down, "reward earned" once the countdown has ended.
//
// While a full-screen ad is up, the overlay covers everything: a press on the close button goes
// to AdOverlay::PressClose, a press on the card to AdOverlay::PressAd, and every press is kept
// from the game. A shown banner is a strip along the bottom edge drawn over the game.

#include "platform/ads/AdSdk.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

#include <string_view>

namespace platform {

// Appends the overlay's items, back to front, after what `list` holds; appends nothing when no
// ad is shown and no banner is up. `languageCode` ("en", "zh-cn", "zh-tw"; others fall back to
// "en") picks the wording and the font.
void AppendAdOverlay(const OverlayState& state, DrawList& list, std::string_view languageCode);

// The press at `canvasPoint` lands on the close button, and the button is drawn.
bool AdOverlayHitsClose(const OverlayState& state, Vec2 canvasPoint);
// The press lands on the full-screen ad's card (outside the close button), or on a shown banner.
bool AdOverlayHitsAd(const OverlayState& state, Vec2 canvasPoint);
// Pointer input must not reach the game: a full-screen ad is up, or the press is on the banner.
bool AdOverlayBlocksInput(const OverlayState& state, Vec2 canvasPoint);

// The layout, exposed for tests and for engines that place their own drawing around it.
Rect AdOverlayScreenRect();
Rect AdOverlayCardRect();
Rect AdOverlayCloseRect();
Rect AdOverlayBannerRect();

}  // namespace platform
