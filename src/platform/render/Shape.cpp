/*
 * Builds drawing primitives as plain data and replays them on a Painter. Each factory starts from
 * a default Shape and sets the fields its kind uses; draw() switches on the kind and reads the
 * same fields back, so the two must agree on what a shared field means. For some kinds an opaque
 * fill under an opaque outline goes down as two nested fills; otherwise the fill comes first and
 * the outline over it.
 */
#include "platform/render/Shape.h"

#include <algorithm>

namespace tempest {

Shape Shape::circle(Vec2 c, float r, Paint fill, Stroke outline) {
  Shape s;
  s.kind = Kind::circle;
  s.center = c;
  s.radius = r;
  s.fill = fill;
  s.outline = outline;
  return s;
}

Shape Shape::ellipse(Vec2 c, Vec2 radii, Paint fill, Stroke outline, float rotation) {
  Shape s;
  s.kind = Kind::ellipse;
  s.center = c;
  s.size = radii;
  s.fill = fill;
  s.outline = outline;
  s.rotation = rotation;
  return s;
}

Shape Shape::ring(Vec2 c, float inner, float outer, Paint fill) {
  Shape s;
  s.kind = Kind::ring;
  s.center = c;
  s.innerRadius = inner;
  s.radius = outer;
  s.fill = fill;
  return s;
}

Shape Shape::capsule(Vec2 a, Vec2 b, float r, Paint fill, Stroke outline) {
  Shape s;
  s.kind = Kind::capsule;
  s.center = a;
  s.end = b;
  s.radius = r;
  s.fill = fill;
  s.outline = outline;
  return s;
}

Shape Shape::rect(Rect r, Paint fill, Stroke outline, float cornerRadius) {
  Shape s;
  s.kind = Kind::rect;
  // `center` holds the minimum corner here, not the middle; draw() builds its Rect from it.
  s.center = r.min();
  s.size = r.size();
  s.radius = cornerRadius;
  s.fill = fill;
  s.outline = outline;
  return s;
}

Shape Shape::polygon(std::vector<Vec2> points, Paint fill, Stroke outline) {
  Shape s;
  s.kind = Kind::polygon;
  s.points = std::move(points);
  s.fill = fill;
  s.outline = outline;
  return s;
}

Shape Shape::polyline(std::vector<Vec2> points, float width, Paint paint, bool closed) {
  Shape s;
  s.kind = Kind::polyline;
  s.points = std::move(points);
  s.width = width;
  // The line's paint travels in `fill`; draw() strokes with it and doesn't look at `filled`.
  s.fill = paint;
  s.closed = closed;
  return s;
}

Shape Shape::sector(Vec2 c, Vec2 radii, float start, float sweep, Paint fill) {
  Shape s;
  s.kind = Kind::sector;
  s.center = c;
  s.size = radii;
  s.start = start;
  s.sweep = sweep;
  s.fill = fill;
  return s;
}

Shape Shape::arc(Vec2 c, float r, float start, float sweep, float width, Paint paint) {
  Shape s;
  s.kind = Kind::arc;
  s.center = c;
  s.radius = r;
  s.start = start;
  s.sweep = sweep;
  s.width = width;
  s.fill = paint;
  return s;
}

Shape Shape::glow(Vec2 c, Vec2 radii, Color color, float rotation) {
  Shape s;
  s.kind = Kind::glow;
  s.center = c;
  s.size = radii;
  s.fill = color;
  s.rotation = rotation;
  return s;
}

namespace {
// An opaque fill under an opaque centred outline looks the same as the outline's
// colour filled out to the outer edge with the fill inside up to the inner edge,
// which costs one outline fewer to rasterise.
bool solidPair(const Paint& fill, const Stroke& outline) {
  return fill.isOpaque() && outline.visible() && outline.color.a >= 1.0f;
}
}  // namespace

void Shape::draw(Painter& p) const {
  const bool paired = filled && solidPair(fill, outline);
  // Half the outline lies on each side of the edge: radius 5 with width 2 gives h = 1, so an outer
  // fill of radius 6 and an inner one of 4.
  const float h = outline.width * 0.5f;
  switch (kind) {
    case Kind::circle:
      // With radius at or below h the inner fill would have no size, so the plain path is taken.
      if (paired && radius > h) {
        p.fillCircle(center, radius + h, outline.color);
        p.fillCircle(center, radius - h, fill);
        break;
      }
      if (filled) p.fillCircle(center, radius, fill);
      p.strokeCircle(center, radius, outline);
      break;
    case Kind::ellipse:
      // Both radii have to exceed h, or one axis of the inner ellipse would drop to zero or below.
      if (paired && size.x > h && size.y > h) {
        p.fillEllipse(center, size + Vec2(h), outline.color, rotation);
        p.fillEllipse(center, size - Vec2(h), fill, rotation);
        break;
      }
      if (filled) p.fillEllipse(center, size, fill, rotation);
      p.strokeEllipse(center, size, outline, rotation);
      break;
    case Kind::ring:
      // Neither `filled` nor `outline` is consulted for a ring.
      p.fillRing(center, innerRadius, radius, fill);
      break;
    case Kind::capsule:
      if (paired && radius > h) {
        p.fillCapsule(center, end, radius + h, outline.color);
        p.fillCapsule(center, end, radius - h, fill);
        break;
      }
      if (filled) p.fillCapsule(center, end, radius, fill);
      p.strokeCapsule(center, end, radius, outline);
      break;
    case Kind::rect: {
      const Rect r{center.x, center.y, size.x, size.y};
      if (paired && r.w > 2 * h && r.h > 2 * h) {
        p.fillRoundedRect(r.inset(-h), radius + h, outline.color);
        // A corner radius smaller than h would go negative inside: radius 1 with h = 2 gives 3
        // outside and a square 0 inside.
        p.fillRoundedRect(r.inset(h), std::max(0.0f, radius - h), fill);
        break;
      }
      if (filled) p.fillRoundedRect(r, radius, fill);
      p.strokeRoundedRect(r, radius, outline);
      break;
    }
    case Kind::polygon:
      if (filled) p.fillPolygon(points, fill);
      // Polygons skip the paired fills: the outline is stroked over the fill even when both are
      // opaque.
      p.strokePolygon(points, outline);
      break;
    case Kind::polyline:
      p.polyline(points, width, fill, closed);
      break;
    case Kind::sector:
      p.fillSector(center, size, start, sweep, fill);
      break;
    case Kind::arc:
      p.strokeArc(center, radius, start, sweep, width, fill);
      break;
    case Kind::glow:
      // Just the plain colour of the paint reaches the glow; gradient stops set on `fill` have no
      // effect.
      p.glow(center, size, fill.color, rotation);
      break;
  }
}

}  // namespace tempest
