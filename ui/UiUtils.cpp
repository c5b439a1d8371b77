/*
 * Converts positions between world, screen and canvas units, and builds the scrolling, arcs and
 * number counting on top of that. The conversions are stateless and take their scale from the
 * current screen size and the root canvas. Nevigate measures an item against the viewport and
 * hands the resulting scroll position to a tween, while Change is a routine that advances between
 * waits. Both outlive the call that starts them, so they reach their targets through handles.
 */
#include "ui/UiUtils.h"

#include "core/GameManager.h"
#include "platform/core/Handle.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace BaseUtils {

namespace {

// A node without a parent is its own root.
const platform::Node& RootOf(const platform::Node& node) {
  const platform::Node* root = &node;
  while (root->Parent()) root = root->Parent();
  return *root;
}

// Scrolling over a content no larger than the viewport moves nothing.
float ScrollTarget(float current, float offset, float contentSize, float viewportSize) {
  // A normalized position of 0 to 1 spans only the part of the content that does not fit. With
  // content 1000, viewport 400 and offset 150, a current position of 0.5 moves by 150 / 600 to
  // 0.25. Returning on a range of 0 also avoids the division.
  float range = contentSize - viewportSize;
  if (range <= 0) return current;
  return std::clamp(current - offset / range, 0.0f, 1.0f);
}

}  // namespace

void ResetBtnClickListener(platform::Button& button, std::function<void()> action) {
  button.RemoveAllListeners();
  button.AddListener(std::move(action));
}

bool IsPointerOverUiElement() {
  platform::Scene* scene = GameManager::instance ? GameManager::instance->GetNode()->GetScene() : nullptr;
  if (!scene) return false;
  return platform::EventSystem::Raycast(*scene, platform::InputState().PointerPosition()) != nullptr;
}

platform::Vec2 WorldToScreenPoint(platform::Vec3 world, const platform::Node& anyNode) {
  platform::Vec2 screen = platform::CanvasScaler::ScreenSize();
  platform::Vec2 view = RootOf(anyNode).Size();
  // A root without a size gives no scale to divide by, so the screen centre is returned.
  // Otherwise, on a 540 wide screen with a 1080 wide root, world x 200 maps to 270 + 200 * 540 /
  // 1080 = 370.
  if (view.x <= 0 || view.y <= 0) return screen * 0.5f;
  return {screen.x * 0.5f + world.x * screen.x / view.x, screen.y * 0.5f + world.y * screen.y / view.y};
}

platform::Vec2 WoldToUiPos(platform::Vec3 current, const platform::Node& uiCanvas) {
  platform::Vec2 screen = platform::CanvasScaler::ScreenSize();
  platform::Vec2 point = WorldToScreenPoint(current, uiCanvas);
  platform::Vec2 size = uiCanvas.Size();
  if (screen.x <= 0 || screen.y <= 0) return {};
  // Reverses the pixel scaling: with a 1080 wide canvas on a 540 wide screen, pixel 370 becomes
  // (370 - 270) / 540 * 1080 = 200.
  return {(point.x - 0.5f * screen.x) / screen.x * size.x, (point.y - 0.5f * screen.y) / screen.y * size.y};
}

platform::Vec2 WorldToCanvasPoint(const platform::Node& canvas, platform::Vec3 worldPos) {
  // The canvas and the main camera share one view, so the screen round trip cancels out.
  return canvas.WorldToLocal().Apply(worldPos.XY());
}

platform::Vec3 ConvertLocalPosToWorldPos(const platform::Node& target) {
  platform::Vec2 pivot = target.Pivot();
  platform::Vec2 size = target.Size();
  platform::Vec3 local = target.LocalPosition();
  // Moves from the pivot to the centre: a pivot of 0 on a width of 100 adds 50, a pivot of 0.5
  // adds nothing. The result is in the parent's space, hence the parent's transform below.
  platform::Vec2 centre{local.x + (0.5f - pivot.x) * size.x, local.y + (0.5f - pivot.y) * size.y};
  platform::Affine parentToWorld = target.Parent() ? target.Parent()->LocalToWorld() : platform::Affine{};
  platform::Vec2 world = parentToWorld.Apply(centre);
  return {world.x, world.y, local.z};
}

platform::Vec3 GetBezierPoint(float t, platform::Vec3 start, platform::Vec3 center, platform::Vec3 end) {
  float u = 1 - t;
  return start * (u * u) + center * (2 * t * u) + end * (t * t);
}

std::array<platform::Vec3, BallPathPoints> CreateBallPath(platform::Vec3 startTrans, platform::Vec3 endTrans,
                                                          float height) {
  // The curve does not reach this point: at t = 0.5 the control point weighs one half, so a height
  // of 200 lifts the arc 100 above the midpoint.
  platform::Vec3 center = (startTrans + endTrans) * 0.5f + platform::Vec3(0, 1, 0) * height;
  std::array<platform::Vec3, BallPathPoints> path;
  for (int i = 0; i < BallPathPoints; ++i)
    path[std::size_t(i)] = GetBezierPoint(float(i + 1) / BallPathPoints, startTrans, center, endTrans);
  return path;
}

void Nevigate(const platform::Node& item, platform::ScrollView& scrollRect, const platform::Node& viewport,
              const platform::Node& content) {
  // Both centres are brought into the scroll view's units, and only their difference is used.
  platform::Affine toScroll = scrollRect.GetNode()->WorldToLocal();
  platform::Vec2 a = toScroll.ApplyVector(ConvertLocalPosToWorldPos(item).XY());
  platform::Vec2 b = toScroll.ApplyVector(ConvertLocalPosToWorldPos(viewport).XY());
  platform::Vec2 contentSize = content.Size();
  platform::Vec2 viewportSize = viewport.Size();
  platform::Vec2 current = scrollRect.NormalizedPosition();
  // An item below the viewport's centre lowers the vertical position; one to its right raises the
  // horizontal one.
  platform::Vec2 target{ScrollTarget(current.x, b.x - a.x, contentSize.x, viewportSize.x),
                        ScrollTarget(current.y, b.y - a.y, contentSize.y, viewportSize.y)};
  // The tween may outlast the view; the handle turns its reads and writes into no-ops then.
  platform::Handle<platform::ScrollView> scroll(&scrollRect);
  platform::Tweens()
      .To<platform::Vec2>([scroll] { return scroll ? scroll->NormalizedPosition() : platform::Vec2{}; },
                          [scroll](platform::Vec2 value) {
                            if (scroll) scroll->SetNormalizedPosition(value);
                          },
                          target, NevigateSeconds)
      ->SetTarget(&scrollRect);
}

platform::Routine Change(int oldMoney, int addNum, int change_speed, platform::Text* text) {
  // Checked again after each wait, since the text can be destroyed in between.
  platform::Handle<platform::Text> target(text);
  co_await platform::WaitForSeconds(0.1f);
  if (change_speed <= 0) co_return;
  // The last step also takes the remainder: 17 in 5 steps adds 3, 3, 3, 3 and 5.
  int step = addNum / change_speed;
  int rest = addNum % change_speed;
  float pause = 1.0f / float(change_speed);
  int value = oldMoney;
  for (int i = 0; i < change_speed; ++i) {
    value += i == change_speed - 1 ? step + rest : step;
    if (target) target->SetText(std::to_string(value));
    co_await platform::WaitForSeconds(pause);
  }
}

}  // namespace BaseUtils
