// A drawing primitive as data: what ShapeRenderer (world) and ShapeGraphic (UI) hold.
//
// Scene builders describe static art as lists of shapes (arena backdrops, icons,
// effects); code that poses things every frame draws through Painter directly.
// Coordinates are the local units of the object drawing them.
#pragma once

#include <vector>

#include "platform/render/Affine2.h"
#include "platform/render/Paint.h"
#include "platform/render/Painter.h"

namespace tempest {

struct Shape {
  enum class Kind : std::uint8_t { circle, ellipse, ring, capsule, rect, polygon, polyline, sector, arc, glow };

  Kind kind = Kind::circle;
  Vec2 center{0, 0};  // circle, ellipse, ring, sector, arc, glow; rect: min corner
  Vec2 size{1, 1};    // ellipse, sector, glow: radii; rect: width and height
  Vec2 end{0, 0};     // capsule: the second end (the first is `center`)
  float radius = 1;   // circle, ring (outer), capsule, arc; rect: corner radius
  float innerRadius = 0;      // ring
  float rotation = 0;         // ellipse, glow (degrees)
  float start = 0, sweep = 360;  // sector, arc (degrees)
  float width = 1;            // polyline, arc
  bool closed = false;        // polyline
  std::vector<Vec2> points;   // polygon, polyline
  Paint fill;                 // glow: the colour in fill.color
  bool filled = true;
  Stroke outline;

  static Shape circle(Vec2 c, float r, Paint fill, Stroke outline = {});
  static Shape ellipse(Vec2 c, Vec2 radii, Paint fill, Stroke outline = {}, float rotation = 0);
  static Shape ring(Vec2 c, float inner, float outer, Paint fill);
  static Shape capsule(Vec2 a, Vec2 b, float r, Paint fill, Stroke outline = {});
  static Shape rect(Rect r, Paint fill, Stroke outline = {}, float cornerRadius = 0);
  static Shape polygon(std::vector<Vec2> points, Paint fill, Stroke outline = {});
  static Shape polyline(std::vector<Vec2> points, float width, Paint paint, bool closed = false);
  static Shape sector(Vec2 c, Vec2 radii, float start, float sweep, Paint fill);
  static Shape arc(Vec2 c, float r, float start, float sweep, float width, Paint paint);
  static Shape glow(Vec2 c, Vec2 radii, Color color, float rotation = 0);

  void draw(Painter& painter) const;
};

}  // namespace tempest
