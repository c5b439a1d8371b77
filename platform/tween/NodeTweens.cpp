/*
 * Animates properties of nodes, canvas groups, graphics and images by building tweens through
 * Tweens(). The plain Do functions pick an accessor struct and go through Linked to an
 * AccessTween, which blends from the value found to the end value. The shake functions instead
 * draw a whole path of offsets up front and give it to a ShakeTween with a getter and setter. In
 * both kinds the starting value is read at the first render, not at creation, so a delayed tween
 * picks up whatever the property holds by then. A shake's random path, however, is fixed once the
 * function returns.
 */
#include "platform/tween/NodeTweens.h"

#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

// A tween of one value of `target`, read and written through Access::Get and Access::Set: no
// function objects to call, as a value tween's getter and setter are (a walking cow moves one
// of these every frame). Linked to the target: killed once it is gone, before it could touch it.
template <typename T, typename Object, typename Access>
class AccessTween final : public Tween {
 public:
  AccessTween(TweenCreateKey, Object& target, T end, float duration) : target_(target), end_(end) {
    SetDuration(duration);
    SetTarget(&target);
  }

 protected:
  // Each render computes from the captured start, not from the current value, so blending doesn't
  // compound from frame to frame. It also means that changes made elsewhere to the same property
  // are overwritten at the next render. `increments` shifts the blend by whole spans: progress 0.5
  // with increments 1 gives a factor of 1.5, half a span past `end_`.
  void Render(double progress, int increments, bool) override {
    if (!captured_) {
      start_ = Access::Get(target_);
      captured_ = true;
    }
    Access::Set(target_, TweenLerp(start_, end_, progress + increments));
  }

 private:
  Object& target_;
  T start_{};
  T end_;
  bool captured_ = false;
};

// Object comes last so that it can be deduced from the argument; callers name only the value type
// and the accessor.
template <typename T, typename Access, typename Object>
std::shared_ptr<Tween> Linked(Object& target, T end, float duration) {
  return Tweens().Create<AccessTween<T, Object, Access>>(target, end, duration);
}

// Follows a path of offsets from the value found at the first render; the path starts and ends
// at no offset, so the value ends where it began.
template <typename T>
class ShakeTween final : public Tween {
 public:
  // Sets no target itself: whoever creates the shake must call SetTarget, since this class sees
  // only the two functions and not the object behind them.
  ShakeTween(TweenCreateKey, std::function<T()> getter, std::function<void(T)> setter, std::vector<T> path,
             float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), path_(std::move(path)) {
    SetDuration(duration);
    // With linear easing every segment of the path takes the same share of the duration.
    SetEase(Ease::Linear);
  }

 protected:
  void Render(double progress, int, bool) override {
    if (!captured_) {
      origin_ = getter_();
      captured_ = true;
    }
    // Four points make three segments, so progress 0.5 gives `at` 1.5: halfway between points 1
    // and 2.
    const double segments = double(path_.size() - 1);
    // The clamp keeps the index inside the path even if an easing set later overshoots 0..1.
    const double at = std::clamp(progress, 0.0, 1.0) * segments;
    // At progress 1 `at` equals the segment count; capping the index at the second-to-last point
    // keeps `index + 1` in range and blends fully onto the last point.
    const size_t index = std::min(size_t(at), path_.size() - 2);
    setter_(origin_ + TweenLerp(path_[index], path_[index + 1], at - double(index)));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  std::vector<T> path_;  // at least two points, the first and last zero
  T origin_{};
  bool captured_ = false;
};

// Number of pushes for the whole duration: 0.5 s at vibrato 10 gives 5. A negative duration counts
// as 0 and a vibrato below 1 as 1; the result is at least 1, so Fade never divides by zero.
int Pushes(float duration, int vibrato) {
  return std::max(1, int(std::lround(double(std::max(vibrato, 1)) * std::max(duration, 0.0f))));
}

// Strength factor of one push, counted from 0. Five fading pushes get 1, 0.8, 0.6, 0.4 and 0.2;
// the return to zero is the path's closing point, not a push.
float Fade(bool fadeOut, int push, int pushes) {
  return fadeOut ? 1 - float(push) / float(pushes) : 1;
}

}  // namespace

// --- transform ---

namespace {

struct WorldPosition {
  static Vec3 Get(const Node& node) { return node.Position(); }
  static void Set(Node& node, Vec3 v) { node.SetPosition(v); }
};
struct LocalPosition {
  static Vec3 Get(const Node& node) { return node.LocalPosition(); }
  static void Set(Node& node, Vec3 v) { node.SetLocalPosition(v); }
};
// What SetLocalPosition would do for a new x (or y), with the position worked out once.
struct LocalX {
  static float Get(const Node& node) { return node.LocalPosition().x; }
  // Shifts the anchored position by the distance still missing: from local x 40 to 55 adds 15 to
  // the anchored x. The y part is zero, so a LocalY tween can run on the same node.
  static void Set(Node& node, float x) {
    node.SetAnchoredPosition(node.AnchoredPosition() + Vec2{x - node.LocalPosition().x, 0});
  }
};
struct LocalY {
  static float Get(const Node& node) { return node.LocalPosition().y; }
  static void Set(Node& node, float y) {
    node.SetAnchoredPosition(node.AnchoredPosition() + Vec2{0, y - node.LocalPosition().y});
  }
};
struct LocalScale {
  static Vec3 Get(const Node& node) { return node.LocalScale(); }
  static void Set(Node& node, Vec3 v) { node.SetLocalScale(v); }
};
struct AnchorPos {
  static Vec2 Get(const Node& node) { return node.AnchoredPosition(); }
  static void Set(Node& node, Vec2 v) { node.SetAnchoredPosition(v); }
};
// The other coordinate is read afresh at each write, so separate x and y tweens can run together,
// whereas an AnchorPos tween writes both.
struct AnchorPosX {
  static float Get(const Node& node) { return node.AnchoredPosition().x; }
  static void Set(Node& node, float x) { node.SetAnchoredPosition({x, node.AnchoredPosition().y}); }
};
struct AnchorPosY {
  static float Get(const Node& node) { return node.AnchoredPosition().y; }
  static void Set(Node& node, float y) { node.SetAnchoredPosition({node.AnchoredPosition().x, y}); }
};
struct SizeDelta {
  static Vec2 Get(const Node& node) { return node.SizeDelta(); }
  static void Set(Node& node, Vec2 v) { node.SetSizeDelta(v); }
};
struct GroupAlpha {
  static float Get(const CanvasGroup& group) { return group.Alpha(); }
  static void Set(CanvasGroup& group, float a) { group.SetAlpha(a); }
};
struct GraphicAlpha {
  static float Get(const Graphic& graphic) { return graphic.Alpha(); }
  static void Set(Graphic& graphic, float a) { graphic.SetAlpha(a); }
};
struct GraphicColor {
  static Color Get(const Graphic& graphic) { return graphic.GetColor(); }
  static void Set(Graphic& graphic, Color c) { graphic.SetColor(c); }
};
struct FillAmount {
  static float Get(const Image& image) { return image.FillAmount(); }
  static void Set(Image& image, float f) { image.SetFillAmount(f); }
};

}  // namespace

std::shared_ptr<Tween> DoMove(Node& node, Vec3 worldEnd, float duration) {
  return Linked<Vec3, WorldPosition>(node, worldEnd, duration);
}

std::shared_ptr<Tween> DoLocalMove(Node& node, Vec3 end, float duration) {
  return Linked<Vec3, LocalPosition>(node, end, duration);
}

std::shared_ptr<Tween> DoLocalMoveX(Node& node, float end, float duration) {
  return Linked<float, LocalX>(node, end, duration);
}

std::shared_ptr<Tween> DoLocalMoveY(Node& node, float end, float duration) {
  return Linked<float, LocalY>(node, end, duration);
}

std::shared_ptr<Tween> DoScale(Node& node, float uniformEnd, float duration) {
  return DoScale(node, Vec3(uniformEnd, uniformEnd, uniformEnd), duration);
}

std::shared_ptr<Tween> DoScale(Node& node, Vec3 end, float duration) {
  return Linked<Vec3, LocalScale>(node, end, duration);
}

// --- rectangle ---

std::shared_ptr<Tween> DoAnchorPos(Node& node, Vec2 end, float duration) {
  return Linked<Vec2, AnchorPos>(node, end, duration);
}

std::shared_ptr<Tween> DoAnchorPosX(Node& node, float end, float duration) {
  return Linked<float, AnchorPosX>(node, end, duration);
}

std::shared_ptr<Tween> DoAnchorPosY(Node& node, float end, float duration) {
  return Linked<float, AnchorPosY>(node, end, duration);
}

std::shared_ptr<Tween> DoSizeDelta(Node& node, Vec2 end, float duration) {
  return Linked<Vec2, SizeDelta>(node, end, duration);
}

// --- interface elements ---

std::shared_ptr<Tween> DoFade(CanvasGroup& group, float endAlpha, float duration) {
  return Linked<float, GroupAlpha>(group, endAlpha, duration);
}

std::shared_ptr<Tween> DoFade(Graphic& graphic, float endAlpha, float duration) {
  return Linked<float, GraphicAlpha>(graphic, endAlpha, duration);
}

std::shared_ptr<Tween> DoColor(Graphic& graphic, Color end, float duration) {
  return Linked<Color, GraphicColor>(graphic, end, duration);
}

std::shared_ptr<Tween> DoFillAmount(Image& image, float end, float duration) {
  return Linked<float, FillAmount>(image, end, duration);
}

// --- shakes ---

std::shared_ptr<Tween> DoShakePosition(Node& node, float duration, float strength, int vibrato,
                                       float randomness, bool fadeOut) {
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  const int pushes = Pushes(duration, vibrato);
  // The draws advance the generator behind Rng(), so changing their number or order changes what
  // its later users get.
  Random& random = Rng();
  std::vector<Vec3> path{Vec3()};
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < pushes; ++i) {
    // The first push keeps its random direction; each later one turns about half a circle. After a
    // push at 30 degrees with randomness 90, the next lies between 120 and 300. The angle may grow
    // past 360, which sine and cosine accept.
    if (i > 0) angle += 180 + random.Range(-randomness, randomness);
    const float length = strength * Fade(fadeOut, i, pushes);
    path.emplace_back(std::cos(angle * DegreesToRadians) * length,
                      std::sin(angle * DegreesToRadians) * length, 0);
  }
  // The closing zero offset brings the node back to its origin even without fading. Five pushes
  // thus make seven points.
  path.emplace_back();
  auto tween = Tweens().Create<ShakeTween<Vec3>>([&node] { return node.LocalPosition(); },
                                                 [&node](Vec3 v) { node.SetLocalPosition(v); },
                                                 std::move(path), duration);
  // The getter and setter hold the node by reference, so the tween must be linked to it and end
  // with it.
  tween->SetTarget(&node);
  return tween;
}

std::shared_ptr<Tween> DoShakeRotation(Node& node, float duration, float strength, int vibrato,
                                       float randomness, bool fadeOut) {
  // Turning has one axis: randomness shortens pushes (up to half at 180) instead of turning them.
  const float shortening = std::clamp(randomness, 0.0f, 180.0f) / 180.0f * 0.5f;
  const int pushes = Pushes(duration, vibrato);
  Random& random = Rng();
  std::vector<float> path{0.0f};
  float sign = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
  // Sides alternate from push to push. With strength 20 and two fading pushes at randomness 90,
  // the first turns 15 to 20 degrees one way, the second 7.5 to 10 the other.
  for (int i = 0; i < pushes; ++i, sign = -sign)
    path.push_back(sign * strength * Fade(fadeOut, i, pushes) * random.Range(1 - shortening, 1.0f));
  path.push_back(0.0f);
  auto tween = Tweens().Create<ShakeTween<float>>([&node] { return node.LocalRotation(); },
                                                  [&node](float degrees) { node.SetLocalRotation(degrees); },
                                                  std::move(path), duration);
  tween->SetTarget(&node);
  return tween;
}

}  // namespace platform
