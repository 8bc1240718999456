// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
//
// Composition reads like matrix products: (A * B)(p) = A(B(p)), so a child's map is
// parent * local.
#pragma once

#include "platform/math/Math.h"

namespace tempest {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Counter-clockwise in a y-up space.
  static Affine2 rotation(float degrees);

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The linear part only (directions, extents).
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float determinant() const { return a * d - b * c; }
  // Identity when the map is degenerate (determinant 0).
  Affine2 inverse() const;
  // Geometric mean of the axis scales: how many target units one local unit covers.
  float meanScale() const;
  float scaleX() const;
  float scaleY() const;
  // No rotation or shear (each axis maps onto itself, possibly flipped).
  bool isAxisAligned() const { return b == 0 && c == 0; }

  friend Affine2 operator*(const Affine2& m, const Affine2& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
};

// An axis-aligned rectangle by its minimum corner and size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  static Rect fromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + w, y + h}; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  Vec2 size() const { return {w, h}; }
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  Rect inset(float by) const { return {x + by, y + by, w - 2 * by, h - 2 * by}; }
};

// A pixel rectangle; empty when w or h is not positive.
struct IRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  IRect intersect(const IRect& o) const;
  friend bool operator==(const IRect&, const IRect&) = default;
};

}  // namespace tempest
