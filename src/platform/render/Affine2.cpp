/*
 * Rotation, inversion and scale measures for 2D maps, and the overlap of pixel rectangles; each
 * result is a new value and the operands stay unchanged.
 */
#include "platform/render/Affine2.h"

#include <algorithm>
#include <cmath>

namespace tempest {

Affine2 Affine2::rotation(float degrees) {
  const float r = degrees * kDeg2Rad;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::inverse() const {
  const float det = determinant();
  if (det == 0.0f || !std::isfinite(det)) return {};
  const float inv = 1.0f / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  // The translation is undone through the inverted linear part: scale 2 with tx 6 gives a = 0.5,
  // tx = -3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

float Affine2::meanScale() const { return std::sqrt(std::fabs(determinant())); }
float Affine2::scaleX() const { return std::sqrt(a * a + b * b); }
float Affine2::scaleY() const { return std::sqrt(c * c + d * d); }

IRect IRect::intersect(const IRect& o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
  // Disjoint spans give a negative width, clamped to 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace tempest
