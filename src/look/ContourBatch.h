// Drawing helpers of the look that keep the software renderer's work small.
//
// Every fill costs the rasteriser a fixed amount plus its outline's length, so the
// look gathers shapes of one colour into one batch and fills them together (their
// union).
#pragma once

#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Paint.h"

namespace tempest {
class Painter;
}

namespace tempest::look {

// Contours in the painter's local units, filled together as their union. The
// contours are kept (with their memory) until clear(), so a batch can be filled
// again, and reused frame after frame without allocating.
class ContourBatch {
 public:
  void clear() { used_ = 0; }
  bool empty() const { return used_ == 0; }
  std::size_t size() const { return used_; }

  // Curves are divided for the painter's current scale (a fifth of a pixel).
  void circle(const Painter& p, Vec2 c, float r) { ellipse(p, c, {r, r}); }
  void ellipse(const Painter& p, Vec2 c, Vec2 radii, float rotationDegrees = 0);
  // The rounded segment a–b; a point when a == b.
  void capsule(const Painter& p, Vec2 a, Vec2 b, float r);
  void polygon(std::span<const Vec2> points);
  // The polygon grown outward by `d` (shrunk for negative d), corners mitred up to
  // twice `d`. Good for outlines of any simple polygon with features wider than d.
  void offsetPolygon(std::span<const Vec2> points, float d);
  // A straight band of `width` from a to b (thin lines, seams, sparks).
  void band(Vec2 a, Vec2 b, float width);
  // Connected bands along the points.
  void bands(std::span<const Vec2> points, float width);
  // Every contour moved by `delta` (the rim pass shifts shapes away from the light).
  void translate(Vec2 delta);

  // Fills the union of the contours (all are wound the same way first).
  void fill(Painter& p, const Paint& paint);

 private:
  std::vector<Vec2>& next();
  std::vector<std::vector<Vec2>> contours_;
  std::size_t used_ = 0;
};

// The points of `points` moved outward by d along their corner bisectors.
std::vector<Vec2> offsetPolygon(std::span<const Vec2> points, float d);

}  // namespace tempest::look
