/*
 * Builds gradient paints from a list of stops and answers which colour a paint has at an offset
 * and whether it hides what lies beneath.
 */
#include "platform/render/Paint.h"

#include <algorithm>

namespace tempest {

namespace {
void setStops(Paint& p, std::initializer_list<GradientStop> stops) {
  p.stopCount = 0;
  for (const GradientStop& s : stops) {
    if (p.stopCount == Paint::kMaxStops) break;
    p.stops[static_cast<std::size_t>(p.stopCount++)] = s;
  }
  // An empty list becomes one stop of the solid colour, so colorAt has something to return.
  if (p.stopCount == 0) p.stops[static_cast<std::size_t>(p.stopCount++)] = {0, p.color};
}
}  // namespace

Paint Paint::linear(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops) {
  Paint p;
  p.kind = Kind::linear;
  p.from = from;
  p.to = to;
  setStops(p, stops);
  return p;
}

Paint Paint::radial(Vec2 center, Vec2 radius, std::initializer_list<GradientStop> stops) {
  Paint p;
  p.kind = Kind::radial;
  p.center = center;
  p.radius = radius;
  setStops(p, stops);
  return p;
}

Color Paint::colorAt(float t) const {
  if (kind == Kind::solid || stopCount == 0) return color;
  if (t <= stops[0].offset) return stops[0].color;
  for (int i = 1; i < stopCount; ++i) {
    const GradientStop& a = stops[static_cast<std::size_t>(i - 1)];
    const GradientStop& b = stops[static_cast<std::size_t>(i)];
    if (t <= b.offset) {
      const float span = b.offset - a.offset;
      // Here t lies past a's offset: stops at 0 and 0.25 with t = 0.1 mix 0.4 of the way.
      return span <= 0 ? b.color : lerp(a.color, b.color, (t - a.offset) / span);
    }
  }
  return stops[static_cast<std::size_t>(stopCount - 1)].color;
}

bool Paint::isOpaque() const {
  // Additive paint lets the destination show through whatever its alpha.
  if (blend != BlendMode::normal) return false;
  if (kind == Kind::solid) return color.a >= 1.0f;
  for (int i = 0; i < stopCount; ++i)
    if (stops[static_cast<std::size_t>(i)].color.a < 1.0f) return false;
  return true;
}

}  // namespace tempest
