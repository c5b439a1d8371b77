#pragma once
// A tween of one value through a getter and a setter. Works for float, double, Vec2, Vec3 and
// Color, and for any type given a TweenLerp overload. The start value is read through the getter
// when the tween first renders (after its delay, or at the first Goto), so a tween created now
// animates from wherever the value stands when it actually starts.

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <utility>

namespace platform {

// Unclamped interpolation: `t` past 1 overshoots (OutBack) or adds whole changes (Incremental).
inline float TweenLerp(float a, float b, double t) {
  return float(a + (b - a) * t);
}
inline double TweenLerp(double a, double b, double t) {
  return a + (b - a) * t;
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, double t) {
  return Lerp(a, b, float(t));
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, double t) {
  return Lerp(a, b, float(t));
}
inline Color TweenLerp(Color a, Color b, double t) {
  return Lerp(a, b, float(t));
}

template <typename T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  // Use TweenManager::To.
  ValueTween(TweenCreateKey, Getter getter, Setter setter, T end, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
    SetDuration(duration);
  }

  const T& EndValue() const { return end_; }

 protected:
  void Render(double progress, int increments, bool) override {
    if (!captured_) {
      start_ = getter_();
      captured_ = true;
    }
    setter_(TweenLerp(start_, end_, progress + increments));
  }

 private:
  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  bool captured_ = false;
};

}  // namespace platform
