/*
 * Clips polygons and tests points against them. clipConvex() passes the polygon through
 * clipHalfPlane() once for each edge of the clip shape, each result feeding the next.
 */
#include "platform/render/Geometry.h"

namespace tempest::geometry {

std::vector<Vec2> clipHalfPlane(std::span<const Vec2> polygon, Vec2 origin, Vec2 normal) {
  std::vector<Vec2> out;
  const std::size_t n = polygon.size();
  if (n < 3) return out;
  out.reserve(n + 2);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
    const float da = glm::dot(a - origin, normal), db = glm::dot(b - origin, normal);
    if (da >= 0) out.push_back(a);
    // The signs differ here, so the divisor is not zero. With da = 3 and db = -1 the crossing lies
    // 3/4 of the way to b.
    if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  if (out.size() < 3) out.clear();
  return out;
}

std::vector<Vec2> clipConvex(std::span<const Vec2> polygon, std::span<const Vec2> clip) {
  std::vector<Vec2> current(polygon.begin(), polygon.end());
  const std::size_t n = clip.size();
  if (n < 3) return {};
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) area += clip[i].x * clip[(i + 1) % n].y - clip[(i + 1) % n].x * clip[i].y;
  // The sign of the area gives the winding, and flips the normals to point inward.
  const float side = area >= 0 ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < n && !current.empty(); ++i) {
    const Vec2 a = clip[i], b = clip[(i + 1) % n];
    const Vec2 inward = Vec2(-(b.y - a.y), b.x - a.x) * side;
    current = clipHalfPlane(current, a, inward);
  }
  return current;
}

bool contains(std::span<const Vec2> polygon, Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i], b = polygon[j];
    // Counting only edges that straddle p.y skips horizontal ones, which would divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace tempest::geometry
