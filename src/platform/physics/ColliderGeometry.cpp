/*
 * Expresses an object's origin and scaled axes in the space of its body, and builds and compares
 * the shape pieces laid out on them. The work starts from the 3D world transform, which is cut
 * down to x and y and then turned back by the body's angle.
 */
#include "platform/physics/ColliderGeometry.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace tempest {

namespace {

Vec2 rotate(Vec2 v, float angleRad) {
  const float c = std::cos(angleRad);
  const float s = std::sin(angleRad);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool near(Vec2 a, Vec2 b, float eps) { return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps; }

}  // namespace

ColliderFrame ColliderFrame::relativeTo(const Transform& object, Vec2 bodyPosition, float bodyAngleRad) {
  const Vec3 position = object.position();
  const Quat rotation = object.rotation();
  const Vec3 scale = object.lossyScale();
  // Rotating in 3D before z is dropped keeps a half turn about y as a mirror: (1, 0, 0) becomes
  // (-1, 0, 0) while the y axis stays.
  const Vec3 worldX = rotation * Vec3(scale.x, 0.0f, 0.0f);
  const Vec3 worldY = rotation * Vec3(0.0f, scale.y, 0.0f);
  ColliderFrame frame;
  frame.origin = rotate(Vec2(position) - bodyPosition, -bodyAngleRad);
  frame.axisX = rotate(Vec2(worldX), -bodyAngleRad);
  frame.axisY = rotate(Vec2(worldY), -bodyAngleRad);
  return frame;
}

Vec2 ColliderFrame::unitY() const {
  const Vec2 y = normalizeSafe(axisY);
  return y == Vec2(0.0f) ? Vec2(0.0f, 1.0f) : y;
}

Vec2 ColliderFrame::unitX() const {
  const Vec2 y = unitY();
  const Vec2 x = normalizeSafe(axisX);
  // This is the sine of the angle between the unit axes, so 0.1 rejects anything closer than about
  // 6 degrees to parallel, and also a zero x axis.
  const float cross = x.x * y.y - x.y * y.x;
  if (std::abs(cross) >= 0.1f) return x;
  return {y.y, -y.x};  // perpendicular to y, on the usual side
}

ColliderPart ColliderPart::circle(Vec2 center, float radius) {
  ColliderPart p;
  p.kind = Kind::circle;
  p.center = center;
  p.radius = radius;
  return p;
}

ColliderPart ColliderPart::quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  ColliderPart p;
  p.kind = Kind::polygon;
  p.points = {a, b, c, d};
  p.pointCount = 4;
  return p;
}

// Points are compared by index, so the same polygon started from another corner counts as
// different.
bool ColliderPart::nearlyEquals(const ColliderPart& other, float eps) const {
  if (kind != other.kind) return false;
  if (kind == Kind::circle) return near(center, other.center, eps) && std::abs(radius - other.radius) <= eps;
  if (pointCount != other.pointCount) return false;
  for (int i = 0; i < pointCount; ++i)
    if (!near(points[static_cast<std::size_t>(i)], other.points[static_cast<std::size_t>(i)], eps)) return false;
  return true;
}

float bodyAngleOf(Quat rotation) {
  const Vec3 up = rotation * Vec3(0.0f, 1.0f, 0.0f);
  // An up axis pointing along z has no direction in the plane, so the angle falls back to 0.
  if (std::abs(up.x) < 1e-7f && std::abs(up.y) < 1e-7f) return 0.0f;
  return std::atan2(-up.x, up.y);
}

}  // namespace tempest
