// Polygon helpers for drawing code: clipping and containment.
#pragma once

#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace tempest::geometry {

// The part of `polygon` where dot(p − origin, normal) ≥ 0 (Sutherland–Hodgman; exact
// for convex polygons, and for any polygon the result covers the same area).
std::vector<Vec2> clipHalfPlane(std::span<const Vec2> polygon, Vec2 origin, Vec2 normal);
// The part of `polygon` inside the convex polygon `clip` (either winding).
std::vector<Vec2> clipConvex(std::span<const Vec2> polygon, std::span<const Vec2> clip);
bool contains(std::span<const Vec2> polygon, Vec2 point);

}  // namespace tempest::geometry
