/*
 * Plain values for points, colours, rectangles and affine transforms, with the functions that
 * combine them. An Affine is built by Trs, chained with operator* and undone by Inverse;
 * BoundingBox uses one to carry a Rect into another space. A result that is not finite stays
 * recognisable, since BoundingBox then returns a NaN width, which IsFinite reports.
 */
#pragma once
// Small value types of the 2D scene. Y points up, angles are degrees counter-clockwise.

#include <algorithm>
#include <cmath>

namespace platform {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec2 XY() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle by its lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vec2 Size() const { return {width, height}; }
  // All four edges belong to the rectangle, so a point on the border between two neighbours is in
  // both.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine transform: p' = (a c; b d) p + (tx, ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as a direction or an offset must not change when the space is
  // moved.
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The product applies `o` first and then this transform. With a scale by 2 on the left and a
  // move by (3, 0) on the right, (1, 0) goes to (4, 0) and then to (8, 0); the product holds a = 2
  // and tx = 6, which gives the same 8.
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as one with a zero scale, has no inverse. The
    // all-zero result sends every finite point to the origin and avoids the division by zero
    // below.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is the old one passed through the inverted matrix and negated. For a scale
    // by 2 with tx = 6, ia is 0.5 and the new tx is -3, so x = 8 returns to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Scales first, then turns, then moves. With scale (2, 1), 90 degrees and t = (5, 0), the point
  // (1, 0) goes to (2, 0), then (0, 2), then (5, 2), up to rounding.
  static Affine Trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
};

// The world-aligned box around `local` carried by `m` (not finite when `local` or `m` is not).
inline Rect BoundingBox(const Rect& local, const Affine& m) {
  Vec2 lo, hi;
  bool finite = true;
  if (m.b == 0 && m.c == 0) {
    // Unturned: two corners give the box.
    const Vec2 a = m.Apply(local.Min()), b = m.Apply(local.Max());
    // A negative scale swaps the corners, so each axis is sorted. Mirroring x from 0..4 gives 0
    // and -4, and the box starts at -4 with width 4.
    lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
    hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
    finite = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y);
  } else {
    const Vec2 corners[4] = {m.Apply(local.Min()), m.Apply({local.x, local.y + local.height}), m.Apply(local.Max()),
                             m.Apply({local.x + local.width, local.y})};
    // Starts from a real corner, because starting from zero would stretch the box to the origin.
    lo = hi = corners[0];
    for (const Vec2& c : corners) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
      finite = finite && std::isfinite(c.x) && std::isfinite(c.y);
    }
  }
  // min and max pass over a NaN corner; the box must not look finite then.
  return {lo.x, lo.y, finite ? hi.x - lo.x : NAN, hi.y - lo.y};
}

// Whether two closed boxes share a point (touching counts).
constexpr bool Overlaps(const Rect& a, const Rect& b) {
  // Comparisons with NaN are false, so a box that BoundingBox marked as not finite overlaps
  // nothing.
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

inline bool IsFinite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// `t` is not clamped, so values outside 0..1 extrapolate: Lerp(0, 10, 1.5) is 15.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
constexpr Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace platform
