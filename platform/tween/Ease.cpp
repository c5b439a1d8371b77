/*
 * Computes eased progress as a pure function of the curve and the linear progress, answering both
 * ends before any curve runs.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace platform {
namespace {

constexpr double HalfPi = 1.57079632679489661923;
constexpr double BackOvershoot = 1.70158;

}  // namespace

double EaseValue(Ease ease, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * HalfPi);
    case Ease::OutSine:
      return std::sin(t * HalfPi);
    // Peaks at about 1.1 near t = 0.58, then falls back to 1.
    case Ease::OutBack: {
      const double u = t - 1;
      return u * u * ((BackOvershoot + 1) * u + BackOvershoot) + 1;
    }
    case Ease::OutQuad:
      return t * (2 - t);
  }
  return t;
}

}  // namespace platform
