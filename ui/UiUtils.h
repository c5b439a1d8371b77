#pragma once
// Interface helpers shared by the features: button rebinding, pointer and position conversions,
// arcs for flying rewards, scrolling an item into view and counting a number up in a text.
// Part of the BaseUtils helpers (core/BaseUtils.h holds the number and clock helpers).
//
// Camera model: the world is the root canvas (canvas units, origin at the screen centre), so the
// main camera maps a world point to screen pixels by the root canvas's scale, with the screen's
// origin at its lower-left corner. Main thread only.

#include "platform/core/Math.h"
#include "platform/time/Routine.h"

#include <array>
#include <functional>

namespace platform {
class Button;
class Node;
class ScrollView;
class Text;
}  // namespace platform

namespace BaseUtils {

// Points of a CreateBallPath arc.
inline constexpr int BallPathPoints = 20;
// Seconds Nevigate takes to bring the item to the viewport's centre.
inline constexpr float NevigateSeconds = 0.8f;

// Drops the listeners code added to `button` and adds `action`; the scene's own listeners stay,
// so refilling a dialog never stacks handlers.
void ResetBtnClickListener(platform::Button& button, std::function<void()> action);

// True when an interface element that catches rays lies under the current pointer position, in
// the game scene (false outside it).
bool IsPointerOverUiElement();

// The screen pixel (lower-left origin) the main camera shows `world` at; `anyNode` names the
// scene whose root canvas is the camera's view.
platform::Vec2 WorldToScreenPoint(platform::Vec3 world, const platform::Node& anyNode);

// The position of `current` in `uiCanvas`'s units relative to its centre.
platform::Vec2 WoldToUiPos(platform::Vec3 current, const platform::Node& uiCanvas);
// `worldPos` as a point of `canvas`'s own rectangle space.
platform::Vec2 WorldToCanvasPoint(const platform::Node& canvas, platform::Vec3 worldPos);
// The world position of the centre of `target`'s rectangle, whatever its pivot.
platform::Vec3 ConvertLocalPosToWorldPos(const platform::Node& target);

// Quadratic Bezier point at `t` with control point `center`.
platform::Vec3 GetBezierPoint(float t, platform::Vec3 start, platform::Vec3 center, platform::Vec3 end);
// The arc from start to end whose control point lies `height` above the midpoint, sampled at
// t = 1/20 ... 1: the start is not in the path, the last point is exactly `endTrans`.
std::array<platform::Vec3, BallPathPoints> CreateBallPath(platform::Vec3 startTrans, platform::Vec3 endTrans,
                                                          float height);

// Scrolls `scrollRect` (tweened over NevigateSeconds of game time) so that `item`'s centre comes
// to `viewport`'s centre, as far as `content` allows.
void Nevigate(const platform::Node& item, platform::ScrollView& scrollRect, const platform::Node& viewport,
              const platform::Node& content);

// A routine counting the number in `text` up from `oldMoney` by `addNum` in `change_speed` steps
// over about a second (the first after 0.1 s); the text ends at exactly oldMoney + addNum.
// A `change_speed` of 0 or less changes nothing. The caller starts it, owning it by the text's
// node so a destroyed text stops it.
platform::Routine Change(int oldMoney, int addNum, int change_speed, platform::Text* text);

}  // namespace BaseUtils
