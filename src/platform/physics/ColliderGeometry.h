// The shapes of a collider as its body sees them: the bridge between a collider's
// size and offset (in its object's local space) and the body's fixtures.
//
// A collider's object may sit below the body's object, be scaled, or be turned 180°
// about y to face the other way. In 2D such a turn is a mirror in x, which a Box2D
// body cannot express, so the mirror is baked into the shapes: local offsets are
// mapped through the object's full transform and come out mirrored in x.
#pragma once

#include <array>
#include <vector>

#include "platform/math/Math.h"

namespace tempest {

class Transform;

// Maps points of a collider object's local space into its body's space (units).
struct ColliderFrame {
  Vec2 origin{0.0f};        // the object's origin
  Vec2 axisX{1.0f, 0.0f};   // the object's local x axis, scale included
  Vec2 axisY{0.0f, 1.0f};   // the object's local y axis, scale included

  // `object` placed relative to a body at `bodyPosition`, turned by `bodyAngleRad`.
  static ColliderFrame relativeTo(const Transform& object, Vec2 bodyPosition, float bodyAngleRad);

  Vec2 map(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
  float scaleX() const { return glm::length(axisX); }
  float scaleY() const { return glm::length(axisY); }
  // Unit axes, never zero and never (nearly) parallel, so shapes built on them stay
  // buildable whatever the scale (0 included) or an odd 3D turn does to the axes.
  Vec2 unitY() const;
  Vec2 unitX() const;
};

// One convex piece of a collider: a circle, or a convex polygon of 3 or 4 points.
struct ColliderPart {
  enum class Kind { circle, polygon };
  Kind kind = Kind::circle;
  Vec2 center{0.0f};  // circle
  float radius = 0.0f;
  std::array<Vec2, 4> points{};  // polygon
  int pointCount = 0;

  static ColliderPart circle(Vec2 center, float radius);
  static ColliderPart quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
  bool nearlyEquals(const ColliderPart& other, float eps) const;
};

using ColliderParts = std::vector<ColliderPart>;

// Smallest extent of a shape, in units: smaller or non-finite sizes are raised to
// it (Box2D rejects degenerate polygons).
inline constexpr float kMinColliderExtent = 0.1f;

// The body angle of an object's rotation: the turn about z of its up axis, in
// radians (a 180° turn about y gives 0, not 180°).
float bodyAngleOf(Quat rotation);

}  // namespace tempest
