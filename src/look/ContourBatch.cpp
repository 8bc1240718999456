/*
 * Builds closed outlines in the painter's local units and fills them together as one shape. Each
 * builder takes a slot from next() and writes its points there, and fill() turns the used slots
 * the same way before drawing. Slots past used_ may still hold old points after a clear(), so
 * loops over the batch stop at used_.
 */
#include "look/ContourBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"

namespace tempest::look {

namespace {

// Twice the shoelace area; only its sign matters here, positive for counter-clockwise points with
// y up.
float signedArea(const std::vector<Vec2>& pts) {
  float a = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2 p = pts[i], q = pts[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

Vec2 unit(Vec2 v) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y);
  return l > 1e-7f ? v / l : Vec2{0, 0};
}

int segments(const Painter& p, float r, float sweep = 360) {
  const Affine2& m = p.transform();
  return Painter::segmentsFor(std::fabs(r) * std::max(m.scaleX(), m.scaleY()), sweep);
}

}  // namespace

// The reference holds only until the following call, since growing contours_ may move the vectors.
std::vector<Vec2>& ContourBatch::next() {
  if (used_ == contours_.size()) contours_.emplace_back();
  std::vector<Vec2>& c = contours_[used_++];
  c.clear();
  return c;
}

void ContourBatch::ellipse(const Painter& p, Vec2 c, Vec2 radii, float rotationDegrees) {
  std::vector<Vec2>& out = next();
  const int n = std::max(6, segments(p, std::max(std::fabs(radii.x), std::fabs(radii.y))));
  const float rot = rotationDegrees * kDeg2Rad, cr = std::cos(rot), sr = std::sin(rot);
  for (int i = 0; i < n; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    const float x = radii.x * std::cos(t), y = radii.y * std::sin(t);
    out.push_back(c + Vec2{x * cr - y * sr, x * sr + y * cr});
  }
}

void ContourBatch::capsule(const Painter& p, Vec2 a, Vec2 b, float r) {
  const Vec2 d = b - a;
  // This has to come before next(): circle() takes its own slot, and one taken earlier would stay
  // empty in the batch.
  if (d.x * d.x + d.y * d.y < 1e-10f) {
    circle(p, a, r);
    return;
  }
  std::vector<Vec2>& out = next();
  const float angle = std::atan2(d.y, d.x);
  const int n = std::max(3, segments(p, r, 180));
  for (int i = 0; i <= n; ++i) {  // the cap round b
    // The caps sweep 180° each, from −90° to +90° about b and on to +270° about a, so joining
    // their ends gives the straight sides.
    const float t = angle - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back(b + Vec2{std::cos(t), std::sin(t)} * r);
  }
  for (int i = 0; i <= n; ++i) {  // the cap round a
    const float t = angle + kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(n);
    out.push_back(a + Vec2{std::cos(t), std::sin(t)} * r);
  }
}

void ContourBatch::polygon(std::span<const Vec2> points) {
  if (points.size() < 3) return;
  std::vector<Vec2>& out = next();
  out.assign(points.begin(), points.end());
}

std::vector<Vec2> offsetPolygon(std::span<const Vec2> pts, float d) {
  const std::size_t n = pts.size();
  std::vector<Vec2> out(n);
  if (n < 3) {
    out.assign(pts.begin(), pts.end());
    return out;
  }
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
  // On a counter-clockwise square the bottom edge runs along +x and (-y, x) is (0, 1), into the
  // square, hence −1.
  const float outward = area > 0 ? -1.0f : 1.0f;  // normals (-y, x) point left of travel
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
    const Vec2 e0 = unit(b - a), e1 = unit(c - b);
    const Vec2 n0 = Vec2{-e0.y, e0.x} * outward, n1 = Vec2{-e1.y, e1.x} * outward;
    const Vec2 bis = unit(n0 + n1);
    const float cosHalf = bis.x * n1.x + bis.y * n1.y;
    // Moving a corner by d / cosHalf shifts both edges by d: a right angle gives d / 0.707 = 1.41
    // d. Below cosHalf 0.5 the cap of 2 d cuts the spike short.
    const float reach = std::min(std::fabs(d) / std::max(cosHalf, 0.05f), std::fabs(d) * 2.0f);
    // Where an edge doubles back the normals cancel, so n1 stands in for the bisector.
    out[i] = b + (bis.x == 0 && bis.y == 0 ? n1 : bis) * (d < 0 ? -reach : reach);
  }
  return out;
}

void ContourBatch::offsetPolygon(std::span<const Vec2> points, float d) {
  if (points.size() < 3) return;
  std::vector<Vec2> grown = look::offsetPolygon(points, d);
  next().swap(grown);
}

void ContourBatch::band(Vec2 a, Vec2 b, float width) {
  const Vec2 n = unit(Vec2{-(b - a).y, (b - a).x}) * (width * 0.5f);
  // Returns before next(), so a zero-length band leaves no empty slot.
  if (n.x == 0 && n.y == 0) return;
  std::vector<Vec2>& out = next();
  out.insert(out.end(), {a + n, b + n, b - n, a - n});
}

void ContourBatch::bands(std::span<const Vec2> points, float width) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) band(points[i], points[i + 1], width);
}

void ContourBatch::translate(Vec2 delta) {
  for (std::size_t i = 0; i < used_; ++i)
    for (Vec2& q : contours_[i]) q += delta;
}

void ContourBatch::fill(Painter& p, const Paint& paint) {
  if (used_ == 0) return;
  // One winding for all, so overlaps add up instead of cancelling.
  for (std::size_t i = 0; i < used_; ++i)
    if (signedArea(contours_[i]) < 0) std::reverse(contours_[i].begin(), contours_[i].end());
  // The reversal stays in the stored points, so a second fill finds them already turned.
  p.fillContours(std::span<const std::vector<Vec2>>(contours_.data(), used_), paint);
}

}  // namespace tempest::look
