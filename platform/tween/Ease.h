#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
// Every curve maps 0 to 0 and 1 to 1; OutBack overshoots past 1 on the way.

namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  OutBack,  // overshoot 1.70158, then settle
  OutQuad,  // the default of value tweens; sequences default to Linear
};

// `t` is clamped to 0..1 first.
double EaseValue(Ease ease, double t);

}  // namespace platform
