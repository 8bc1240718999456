/*
 * Turns shapes, pictures and text given in local units into pixel contours or pixel copies on a
 * target surface. Shapes go through beginPath, addLocalContour and fillPath; the transform, clip
 * and opacity of the current state are applied when the call is made. Without workers, drawing
 * happens at once. With workers, each call appends a command, and flush lets the pool's threads
 * replay the whole list band by band, in recorded order. So the target holds the finished picture
 * only after flush, and recorded pictures must outlive it.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FontLibrary.h"
#include "platform/render/WorkerPool.h"

namespace tempest {

namespace {

// The furthest, in pixels, that a straight segment may stray from the curve it stands for;
// segmentsFor derives its step from it.
constexpr float kTolerancePixels = 0.2f;

// Shoelace formula: the sign tells the winding. (0,0), (1,0), (1,1) gives +0.5, which is clockwise
// on a surface whose rows run downwards; the reverse order gives -0.5.
float signedArea(std::span<const Vec2> pts) {
  float area = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

Vec2 perpendicular(Vec2 v) { return {-v.y, v.x}; }

// Fills contours given in pixels with `shader`, touching nothing outside `clip`.
void rasterizePath(Rasterizer& rasterizer, const shading::SpanShader& shader, Surface& target, IRect clip,
                   const Vec2* points, const int* counts, int contours) {
  // The contours lie end to end in `points`, and `counts` says where each stops, so the pointer
  // moves on by each count.
  rasterizer.reset(clip);
  for (int i = 0; i < contours; ++i) {
    rasterizer.addContour(points, counts[i]);
    points += counts[i];
  }
  if (shader.isSolid()) {
    // Most fills: one colour. Blend edge pixels in place, spans in bulk.
    const std::uint32_t colour = shader.solidColor();
    const BlendMode mode = shader.blendMode();
    rasterizer.sweep([&](int y, int x, int length, int coverage) {
      // Coverage 255 is a fully covered pixel and takes the colour as it is; lower values scale
      // all its premultiplied channels, alpha included.
      const std::uint32_t src = coverage >= 255 ? colour : shading::scale(colour, static_cast<std::uint32_t>(coverage));
      std::uint32_t* dst = target.row(y) + x;
      if (length == 1) *dst = mode == BlendMode::additive ? shading::addSaturated(*dst, src) : shading::over(*dst, src);
      else shading::blendSpan(dst, length, src, mode);
    });
    return;
  }
  rasterizer.sweep([&](int y, int x, int length, int coverage) { shader.shade(target, y, x, length, coverage); });
}

// Copies `image` with its top left corner at pixel (x, y), inside `clip` only.
void blitInto(Surface& target, const Surface& image, int x, int y, shading::Tint tint, IRect clip) {
  // Clipping the picture's rectangle first keeps both row pointers in range. A picture at x = -3
  // with a clip starting at 0 is read from its column 3.
  const IRect area = IRect{x, y, image.width(), image.height()}.intersect(clip);
  if (area.empty()) return;
  const bool white = tint.isWhite();
  for (int ty = area.y; ty < area.bottom(); ++ty) {
    const std::uint32_t* src = image.row(ty - y) + (area.x - x);
    std::uint32_t* dst = target.row(ty) + area.x;
    if (white) {
      shading::blendPixels(dst, src, area.w, BlendMode::normal);
      continue;
    }
    for (int i = 0; i < area.w; ++i) {
      std::uint32_t s = src[i];
      // A zero pixel is fully transparent in premultiplied form and would leave the destination as
      // it was, so the tinting is skipped.
      if (s == 0) continue;
      s = tint.apply(s);
      dst[i] = shading::over(dst[i], s);
    }
  }
}

}  // namespace

// What one thread needs to draw a band.
struct Painter::Band {
  // A rasterizer holds the contours between reset and sweep, so two threads cannot share one.
  Rasterizer rasterizer;
};

// `fonts` may be null: text then draws nothing and measures as zero. The clip starts as the whole
// target.
Painter::Painter(Surface& target, FontLibrary* fonts) : target_(&target), fonts_(fonts) {
  state_.clip = target.bounds();
}

// Commands still waiting are drawn here, so the target and the recorded pictures must be alive
// when the painter goes.
Painter::~Painter() { flush(); }

// Flushes first, because what was recorded for the old pool has to be drawn by it. A pool with a
// single thread counts as none, which selects immediate drawing.
void Painter::setWorkers(WorkerPool* pool) {
  flush();
  workers_ = pool && pool->threads() > 1 ? pool : nullptr;
  bands_.clear();
  if (workers_)
    for (int i = 0; i < workers_->threads(); ++i) bands_.push_back(std::make_unique<Band>());
}

// Drops commands that can touch no pixel. Points already appended for such a command just stay
// unused until flush.
void Painter::record(Command command) {
  if (command.clip.empty()) return;
  commands_.push_back(command);
}

// Draws what was recorded and then empties every list the commands index into. Ramps and held text
// lines are let go last, after the bands that may use them have finished.
void Painter::flush() {
  // Text can hold the font cache without having recorded a command, so that hold alone is reason
  // enough to go on.
  if (commands_.empty() && !holdingText_) return;
  if (!commands_.empty()) {
    // Bands a few times more than threads, so a thread that finishes early (or
    // starts late) takes another one; each band stays a few dozen rows tall.
    const int height = target_->height();
    const int threads = workers_ ? workers_->threads() : 1;
    // With 1100 rows and four threads: 1100 / 24 = 45, capped at 24 bands. Rounding up gives 46
    // rows each, so the last band runs from 1058 to 1100; rounding down would leave rows undrawn.
    const int count = std::clamp(height / 24, 1, threads * 6);
    const int rows = (height + count - 1) / count;
    if (workers_) {
      workers_->run(count, [&](int index, int thread) {
        // The rasterizer is picked by thread and not by band index, since there are more bands
        // than threads.
        drawBand(*bands_[static_cast<std::size_t>(thread)], index * rows, std::min(height, (index + 1) * rows));
      });
    }
  }
  commands_.clear();
  recordedPoints_.clear();
  recordedCounts_.clear();
  ramps_.release();
  if (holdingText_ && fonts_) fonts_->keepLines(false);
  holdingText_ = false;
}

// Replays all commands for the rows top to bottom - 1. Bands share no rows, so threads can write
// to one surface without locks, and keeping the recorded order within each band gives overlapping
// shapes the same result as immediate drawing.
void Painter::drawBand(Band& band, int top, int bottom) {
  Surface& target = *target_;
  for (const Command& c : commands_) {
    if (c.clip.y >= bottom || c.clip.bottom() <= top) continue;
    const int y0 = std::max(c.clip.y, top), y1 = std::min(c.clip.bottom(), bottom);
    const IRect clip{c.clip.x, y0, c.clip.w, y1 - y0};
    // The fields tell the kinds of command apart: no contours but an image is a copy, neither is a
    // clear that overwrites pixels, and contours mean a path to fill.
    if (c.contours == 0 && c.image) blitInto(target, *c.image, c.x, c.y, c.tint, clip);
    else if (c.contours == 0)
      for (int y = clip.y; y < clip.bottom(); ++y) std::fill(target.row(y) + clip.x, target.row(y) + clip.right(), c.fill);
    else
      rasterizePath(band.rasterizer, c.shader, target, clip, recordedPoints_.data() + c.firstPoint,
                    recordedCounts_.data() + c.firstCount, c.contours);
  }
}

// Replaces every pixel of the target, whatever the current clip, transform and opacity. With
// workers it is recorded too, so it keeps its place among the drawings before and after it.
void Painter::clear(Color color) {
  if (!workers_) {
    target_->clear(color);
    return;
  }
  Command c;
  c.clip = target_->bounds();
  c.fill = color.premultiplied();
  record(c);
}

// Recorded commands write to whatever target_ points at, so they must be drawn before it changes.
// The saved states go as well, as their clips belong to the old surface.
void Painter::retarget(Surface& target) {
  flush();
  target_ = &target;
  state_ = State{};
  state_.clip = target.bounds();
  stack_.clear();
}

void Painter::save() { stack_.push_back(state_); }

// A restore without a matching save leaves the state as it is.
void Painter::restore() {
  if (stack_.empty()) return;
  state_ = stack_.back();
  stack_.pop_back();
}

// Takes all four corners, because a turned or mirrored transform can make any of them the extreme
// one. Edges round to the nearest pixel: 10.4 to 20.6 becomes 10 to 21, a width of 11, and
// rectangles sharing an edge round it alike.
IRect Painter::pixelBounds(const Rect& local) const {
  const Vec2 corners[4] = {state_.transform.apply(local.min()), state_.transform.apply({local.x + local.w, local.y}),
                           state_.transform.apply(local.max()), state_.transform.apply({local.x, local.y + local.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  const int ix0 = static_cast<int>(std::floor(x0 + 0.5f)), iy0 = static_cast<int>(std::floor(y0 + 0.5f));
  const int ix1 = static_cast<int>(std::floor(x1 + 0.5f)), iy1 = static_cast<int>(std::floor(y1 + 0.5f));
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// Under a rotation this clips to the upright box around the turned rectangle, not to the rectangle
// itself.
void Painter::clipRect(const Rect& local) { clipPixels(pixelBounds(local)); }

// Finds how many straight segments keep an arc within the tolerance. A chord spanning the angle s
// strays from its circle by r(1 - cos(s/2)); setting that to 0.2 and solving for s gives the step.
// For a radius of 10 pixels the step is about 0.4 radians, so a full circle gets 16 segments.
int Painter::segmentsFor(float pixelRadius, float sweepDegrees) {
  const float sweep = std::min(std::fabs(sweepDegrees), 360.0f) * kDeg2Rad;
  // At such a size the formula's step grows beyond use, so one segment per 45 degrees is taken,
  // and at least 3 so that a closed outline has an area.
  if (pixelRadius <= kTolerancePixels) return std::max(3, static_cast<int>(std::ceil(sweep / (kPi / 4))));
  const float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - kTolerancePixels / pixelRadius));
  const int n = static_cast<int>(std::ceil(sweep / std::max(step, 1e-3f)));
  // Keeps small arcs from degenerating: no segment spans much more than 45 degrees, and even a
  // thin slice gets two.
  const int minimum = std::max(2, static_cast<int>(std::ceil(sweep / (kPi / 4))));
  return std::clamp(n, minimum, 720);
}

// Uses the larger of the two scales, so a shape stretched one way gets enough segments for its
// longer side.
float Painter::pixelRadius(float localRadius) const {
  const Affine2& m = state_.transform;
  return std::fabs(localRadius) * std::max(m.scaleX(), m.scaleY());
}

// --- paths ---

void Painter::beginPath() {
  pathPoints_.clear();
  pathCounts_.clear();
}

// Adds one closed outline to the path, converted to pixels. Fewer than three points enclose
// nothing and are left out of both lists, which keeps pathCounts_ in step with pathPoints_.
void Painter::addLocalContour(std::span<const Vec2> local, bool hole) {
  if (local.size() < 3) return;
  const std::size_t first = pathPoints_.size();
  for (const Vec2& p : local) pathPoints_.push_back(state_.transform.apply(p));
  std::span<Vec2> added(pathPoints_.data() + first, local.size());
  const float area = signedArea(added);
  // Solid contours end up with positive area and holes with negative, so a hole cancels the
  // outline around it. The area is measured after the transform, so the caller's point order and a
  // mirroring transform make no difference.
  if ((area < 0) != hole) std::reverse(added.begin(), added.end());
  pathCounts_.push_back(static_cast<int>(local.size()));
}

// Every path ends here, whether filled with a paint or a texture. It is rasterized at once, or
// copied into the recorded lists for flush.
void Painter::fillPathWith(shading::SpanShader& shader) {
  if (pathCounts_.empty() || state_.clip.empty()) return;
  if (pathObserver_) pathObserver_(pathPoints_, pathCounts_);
  const IRect clip = state_.clip;
  if (!workers_) {
    rasterizePath(rasterizer_, shader, *target_, clip, pathPoints_.data(), pathCounts_.data(),
                  static_cast<int>(pathCounts_.size()));
    return;
  }
  // Only the rows the path can reach (a row more each way: points of clipped edges
  // may stray by rounding) need visiting by a band.
  float lo = INFINITY, hi = -INFINITY;
  // Plain comparisons ignore NaN coordinates. If no usable point is found, lo stays above hi and
  // the path is dropped below.
  for (const Vec2& p : pathPoints_) {
    if (p.y < lo) lo = p.y;
    if (p.y > hi) hi = p.y;
  }
  if (!(lo <= hi)) return;
  // Clamping to the clip comes before the conversion to int, which is undefined for values out of
  // range. With a clip of rows 0 to 100, a path from 10.3 to 20.2 gives rows 9 up to, not
  // including, 22.
  const float top = std::floor(std::clamp(lo, static_cast<float>(clip.y), static_cast<float>(clip.bottom()))) - 1;
  const float bottom = std::ceil(std::clamp(hi, static_cast<float>(clip.y), static_cast<float>(clip.bottom()))) + 1;
  const int y0 = std::max(clip.y, static_cast<int>(top)), y1 = std::min(clip.bottom(), static_cast<int>(bottom));
  Command c;
  c.clip = {clip.x, y0, clip.w, y1 - y0};
  // Positions are stored as indices, not pointers, because the vectors may move their storage as
  // later paths are added.
  c.firstPoint = static_cast<int>(recordedPoints_.size());
  c.firstCount = static_cast<int>(recordedCounts_.size());
  c.contours = static_cast<int>(pathCounts_.size());
  // Stored by value: the painter's own shader is set up anew by the next fill.
  c.shader = shader;
  recordedPoints_.insert(recordedPoints_.end(), pathPoints_.begin(), pathPoints_.end());
  recordedCounts_.insert(recordedCounts_.end(), pathCounts_.begin(), pathCounts_.end());
  record(c);
}

void Painter::fillPath(const Paint& paint) {
  if (state_.opacity <= 0) return;
  // The inverse transform takes a pixel back to local units, where gradients are defined. The last
  // argument tells the shader whether it will be used later, from recorded commands.
  shader_.setPaint(paint, state_.transform.inverse(), state_.opacity, ramps_, workers_ != nullptr);
  fillPathWith(shader_);
}

// Appends points along an elliptical arc, angles in degrees; `out` is not cleared. A whole ellipse
// leaves out the end point, which would repeat the first, while an open arc needs it. A sweep of
// 90 in 4 steps gives 0, 22.5, 45 and 67.5, plus 90 with includeEnd.
void Painter::ellipsePoints(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float rotationDegrees, float start,
                            float sweep, bool includeEnd) const {
  const int n = segmentsFor(pixelRadius(std::max(std::fabs(radii.x), std::fabs(radii.y))), sweep);
  const float rot = rotationDegrees * kDeg2Rad, cr = std::cos(rot), sr = std::sin(rot);
  const int count = includeEnd ? n + 1 : n;
  for (int i = 0; i < count; ++i) {
    const float t = (start + sweep * static_cast<float>(i) / static_cast<float>(n)) * kDeg2Rad;
    const float x = radii.x * std::cos(t), y = radii.y * std::sin(t);
    out.push_back(center + Vec2(x * cr - y * sr, x * sr + y * cr));
  }
}

// Appends four quarter arcs; the straight sides are simply the joins between one arc's end and the
// next one's start. The radius is held to half the shorter side, so a 100 by 40 rectangle asked
// for 30 gets 20 and has half-circle ends.
void Painter::roundedRectPoints(std::vector<Vec2>& out, const Rect& r, float radius) const {
  radius = std::clamp(radius, 0.0f, std::min(std::fabs(r.w), std::fabs(r.h)) * 0.5f);
  if (radius <= 0) {
    out.insert(out.end(), {r.min(), {r.x + r.w, r.y}, r.max(), {r.x, r.y + r.h}});
    return;
  }
  const Vec2 corners[4] = {{r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius}};
  const float starts[4] = {-90, 0, 90, 180};
  for (int i = 0; i < 4; ++i) ellipsePoints(out, corners[i], {radius, radius}, 0, starts[i], 90, true);
}

// Appends a half circle round b, then one round a, whose ends join into the two straight sides.
// For a = (0,0) and b = (10,0) the first runs from -90 to 90 degrees and the second from 90 to
// 270.
void Painter::capsulePoints(std::vector<Vec2>& out, Vec2 a, Vec2 b, float radius) const {
  const Vec2 d = b - a;
  // Points this close give no dependable direction, so the shape becomes a disc.
  if (glm::dot(d, d) < 1e-12f) {
    ellipsePoints(out, a, {radius, radius}, 0);
    return;
  }
  const float angle = std::atan2(d.y, d.x) * kRad2Deg;
  ellipsePoints(out, b, {radius, radius}, 0, angle - 90, 180, true);
  ellipsePoints(out, a, {radius, radius}, 0, angle + 90, 180, true);
}

// --- shapes ---

void Painter::fillRect(const Rect& r, const Paint& paint) {
  beginPath();
  const Vec2 pts[4] = {r.min(), {r.x + r.w, r.y}, r.max(), {r.x, r.y + r.h}};
  addLocalContour(pts);
  fillPath(paint);
}

void Painter::fillRoundedRect(const Rect& r, float radius, const Paint& paint) {
  // The point builders append, so the shared scratch buffer has to be emptied before each use.
  scratch_.clear();
  roundedRectPoints(scratch_, r, radius);
  beginPath();
  addLocalContour(scratch_);
  fillPath(paint);
}

// Draws the outline as one filled area: the shape grown by half the width, with the shape shrunk
// by half the width as a hole. Changing the radii by the same half width keeps the band even round
// the corners.
void Painter::strokeRoundedRect(const Rect& r, float radius, const Stroke& stroke) {
  if (!stroke.visible()) return;
  const float h = stroke.width * 0.5f;
  scratch_.clear();
  roundedRectPoints(scratch_, r.inset(-h), radius + h);
  beginPath();
  addLocalContour(scratch_);
  const Rect inner = r.inset(h);
  // A stroke wide enough to swallow the interior leaves no room for a hole, so the whole outer
  // shape is filled.
  if (inner.w > 0 && inner.h > 0) {
    scratch2_.clear();
    roundedRectPoints(scratch2_, inner, std::max(0.0f, radius - h));
    addLocalContour(scratch2_, true);
  }
  fillPath(stroke.color);
}

void Painter::fillEllipse(Vec2 center, Vec2 radii, const Paint& paint, float rotationDegrees) {
  scratch_.clear();
  ellipsePoints(scratch_, center, radii, rotationDegrees);
  beginPath();
  addLocalContour(scratch_);
  fillPath(paint);
}

void Painter::strokeEllipse(Vec2 center, Vec2 radii, const Stroke& stroke, float rotationDegrees) {
  if (!stroke.visible()) return;
  const float h = stroke.width * 0.5f;
  scratch_.clear();
  ellipsePoints(scratch_, center, radii + Vec2(h), rotationDegrees);
  beginPath();
  addLocalContour(scratch_);
  // Both radii must exceed the half width, or an inner radius would reach zero or turn negative.
  // Radii (10, 3) with width 8 fill a solid ellipse of radii (14, 7).
  if (radii.x > h && radii.y > h) {
    scratch2_.clear();
    ellipsePoints(scratch2_, center, radii - Vec2(h), rotationDegrees);
    addLocalContour(scratch2_, true);
  }
  fillPath(stroke.color);
}

void Painter::fillRing(Vec2 center, float innerRadius, float outerRadius, const Paint& paint) {
  scratch_.clear();
  ellipsePoints(scratch_, center, {outerRadius, outerRadius}, 0);
  beginPath();
  addLocalContour(scratch_);
  // An inner radius of zero or less gives a full disc; strokeArc relies on this when its width is
  // at least twice its radius.
  if (innerRadius > 0) {
    scratch2_.clear();
    ellipsePoints(scratch2_, center, {innerRadius, innerRadius}, 0);
    addLocalContour(scratch2_, true);
  }
  fillPath(paint);
}

void Painter::fillCapsule(Vec2 a, Vec2 b, float radius, const Paint& paint) {
  scratch_.clear();
  capsulePoints(scratch_, a, b, radius);
  beginPath();
  addLocalContour(scratch_);
  fillPath(paint);
}

void Painter::strokeCapsule(Vec2 a, Vec2 b, float radius, const Stroke& stroke) {
  if (!stroke.visible()) return;
  const float h = stroke.width * 0.5f;
  scratch_.clear();
  capsulePoints(scratch_, a, b, radius + h);
  beginPath();
  addLocalContour(scratch_);
  // A stroke reaching the centre line fills the capsule completely.
  if (radius > h) {
    scratch2_.clear();
    capsulePoints(scratch2_, a, b, radius - h);
    addLocalContour(scratch2_, true);
  }
  fillPath(stroke.color);
}

// The outline is the centre followed by the arc, closed by the straight edge back to the centre. A
// full turn is handed to fillEllipse, which has no such edges. A negative sweep runs the other
// way, and addLocalContour evens out the winding.
void Painter::fillSector(Vec2 center, Vec2 radii, float startDegrees, float sweepDegrees, const Paint& paint) {
  if (std::fabs(sweepDegrees) >= 360.0f) {
    fillEllipse(center, radii, paint);
    return;
  }
  if (sweepDegrees == 0) return;
  scratch_.clear();
  scratch_.push_back(center);
  ellipsePoints(scratch_, center, radii, 0, startDegrees, sweepDegrees, true);
  beginPath();
  addLocalContour(scratch_);
  fillPath(paint);
}

// Builds a band with flat ends from two arcs: radius 10 and width 4 give arcs at 12 and 8.
void Painter::strokeArc(Vec2 center, float radius, float startDegrees, float sweepDegrees, float width,
                        const Paint& paint) {
  if (sweepDegrees == 0 || width <= 0) return;
  if (std::fabs(sweepDegrees) >= 360.0f) {
    fillRing(center, radius - width * 0.5f, radius + width * 0.5f, paint);
    return;
  }
  scratch_.clear();
  ellipsePoints(scratch_, center, Vec2(radius + width * 0.5f), 0, startDegrees, sweepDegrees, true);
  scratch2_.clear();
  ellipsePoints(scratch2_, center, Vec2(std::max(0.0f, radius - width * 0.5f)), 0, startDegrees, sweepDegrees, true);
  // The inner arc is appended backwards, so the outline goes out along one side and back along the
  // other; in the same direction its ends would cross.
  scratch_.insert(scratch_.end(), scratch2_.rbegin(), scratch2_.rend());
  beginPath();
  addLocalContour(scratch_);
  fillPath(paint);
}

void Painter::fillPolygon(std::span<const Vec2> points, const Paint& paint) {
  beginPath();
  addLocalContour(points);
  fillPath(paint);
}

// Drawn as a closed polyline, so each corner gets a round join.
void Painter::strokePolygon(std::span<const Vec2> points, const Stroke& stroke) {
  if (stroke.visible()) polyline(points, stroke.width, stroke.color, true);
}

void Painter::line(Vec2 a, Vec2 b, float width, const Paint& paint, LineCap cap) {
  const Vec2 pts[2] = {a, b};
  polyline(pts, width, paint, false, cap);
}

// Builds the line from a rectangle per segment and discs at the vertices. All go into one path
// with the same winding and are filled once, so translucent paint does not darken where the pieces
// overlap.
void Painter::polyline(std::span<const Vec2> points, float width, const Paint& paint, bool closed, LineCap cap) {
  if (points.size() < 2 || width <= 0) return;
  const float h = width * 0.5f;
  beginPath();
  const std::size_t n = points.size();
  // A closed line has one segment more, from the last point back to the first, which the index
  // modulo n provides.
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    const Vec2 normal = perpendicular(normalizeSafe(b - a)) * h;
    // A repeated point gives a segment without direction and so no rectangle; the vertex discs
    // below do not depend on it.
    if (normal == Vec2(0)) continue;
    const Vec2 quad[4] = {a + normal, b + normal, b - normal, a - normal};
    addLocalContour(quad);
  }
  // Round joins (and round caps) are discs at the vertices, merged with the segments.
  for (std::size_t i = 0; i < n; ++i) {
    const bool end = !closed && (i == 0 || i == n - 1);
    // Without a round cap the end vertices get no disc, and the line stops flat at its end points.
    if (end && cap != LineCap::round) continue;
    scratch_.clear();
    ellipsePoints(scratch_, points[i], {h, h}, 0);
    addLocalContour(scratch_);
  }
  fillPath(paint);
}

void Painter::glow(Vec2 center, Vec2 radii, Color color, float rotationDegrees) {
  // A smooth falloff: full at the centre, a soft shoulder, nothing at the rim.
  Paint p = Paint::radial({0, 0}, {1, 1},
                          {{0.0f, color},
                           {0.25f, color.withAlpha(color.a * 0.62f)},
                           {0.5f, color.withAlpha(color.a * 0.26f)},
                           {0.75f, color.withAlpha(color.a * 0.07f)},
                           {1.0f, color.withAlpha(0)}});
  p.blend = BlendMode::additive;
  // Draws a unit circle under a transform scaled by the radii, so the round gradient stretches
  // with the ellipse. pixelRadius takes that scale into account, so the edge still gets enough
  // segments.
  save();
  translate(center);
  rotate(rotationDegrees);
  scale(radii);
  fillEllipse({0, 0}, {1, 1}, p);
  restore();
}

// Unlike addLocalContour, this keeps the winding the caller gave, so the contours themselves
// decide which of them are holes.
void Painter::fillContours(std::span<const std::vector<Vec2>> contours, const Paint& paint) {
  beginPath();
  for (const auto& c : contours) {
    if (c.size() < 3) continue;
    for (const Vec2& p : c) pathPoints_.push_back(state_.transform.apply(p));
    pathCounts_.push_back(static_cast<int>(c.size()));
  }
  fillPath(paint);
}

// --- pictures ---

void Painter::blit(const Surface& image, int x, int y, shading::Tint tint) {
  // x and y are target pixels: the transform plays no part here, and the state's opacity counts
  // only as far as the caller put it into the tint.
  const IRect area = IRect{x, y, image.width(), image.height()}.intersect(state_.clip);
  if (area.empty()) return;
  if (!workers_) {
    blitInto(*target_, image, x, y, tint, area);
    return;
  }
  Command c;
  c.clip = area;
  // Just the address is kept, so the picture must stay alive and unchanged until flush.
  c.image = &image;
  c.x = x;
  c.y = y;
  c.tint = tint;
  record(c);
}

void Painter::drawTexture(const Surface& texture, const Rect& dst, Color tint, BlendMode blend, Rect source,
                          bool smooth) {
  if (texture.empty() || dst.w == 0 || dst.h == 0 || state_.opacity <= 0) return;
  // A source rectangle without area stands for the whole picture.
  if (source.w <= 0 || source.h <= 0) source = {0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
  // local → texel: x across, and the picture's first row at the visual top.
  Affine2 localToTexel;
  // A 64 texel source over a 32 unit wide dst at x = 10 gives a = 2 and tx = -20, so local 10 maps
  // to texel 0 and 42 to 64.
  localToTexel.a = source.w / dst.w;
  localToTexel.tx = source.x - dst.x * localToTexel.a;
  if (state_.yUp) {
    // With y upwards the top of dst is its largest y, so rows count down from there: y = dst.y +
    // dst.h maps to source.y.
    localToTexel.d = -source.h / dst.h;
    localToTexel.ty = source.y + (dst.y + dst.h) * source.h / dst.h;
  } else {
    localToTexel.d = source.h / dst.h;
    localToTexel.ty = source.y - dst.y * localToTexel.d;
  }
  const Affine2 pixelToTexel = localToTexel * state_.transform.inverse();
  const shading::Tint t = shading::Tint::of(tint, state_.opacity);
  // A picture shown at its own size, unturned: copy it pixel for pixel.
  const bool unit = std::fabs(pixelToTexel.a - 1) < 1e-3f && std::fabs(pixelToTexel.d - 1) < 1e-3f &&
                    std::fabs(pixelToTexel.b) < 1e-5f && std::fabs(pixelToTexel.c) < 1e-5f;
  // blit copies whole pictures with normal blending, so a partial source or an additive blend has
  // to take the general path.
  if (unit && blend == BlendMode::normal && source.x == 0 && source.y == 0 &&
      source.w == static_cast<float>(texture.width()) && source.h == static_cast<float>(texture.height())) {
    // Texel 0 lies at pixel -tx, rounded to the nearest whole pixel: tx = -15.3 places the picture
    // at 15.
    blit(texture, static_cast<int>(std::floor(-pixelToTexel.tx + 0.5f)), static_cast<int>(std::floor(-pixelToTexel.ty + 0.5f)), t);
    return;
  }
  beginPath();
  const Vec2 quad[4] = {dst.min(), {dst.x + dst.w, dst.y}, dst.max(), {dst.x, dst.y + dst.h}};
  addLocalContour(quad);
  shader_.setTexture(texture, pixelToTexel, t, blend, smooth);
  fillPathWith(shader_);
}

// Maps the whole picture onto dst as drawTexture does, but fills the polygon, given in the same
// local units, instead of the rectangle.
void Painter::drawTextureClipped(const Surface& texture, const Rect& dst, std::span<const Vec2> polygon, Color tint,
                                 bool smooth) {
  if (texture.empty() || dst.w == 0 || dst.h == 0 || state_.opacity <= 0 || polygon.size() < 3) return;
  Affine2 localToTexel;
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  localToTexel.a = tw / dst.w;
  localToTexel.tx = -dst.x * localToTexel.a;
  if (state_.yUp) {
    localToTexel.d = -th / dst.h;
    localToTexel.ty = (dst.y + dst.h) * th / dst.h;
  } else {
    localToTexel.d = th / dst.h;
    localToTexel.ty = -dst.y * localToTexel.d;
  }
  beginPath();
  addLocalContour(polygon);
  shader_.setTexture(texture, localToTexel * state_.transform.inverse(), shading::Tint::of(tint, state_.opacity),
                     BlendMode::normal, smooth);
  fillPathWith(shader_);
}

// --- text ---

void Painter::drawImageAt(const Surface& image, Vec2 visualTopLeft, float unitsPerPixel, shading::Tint tint) {
  const float w = static_cast<float>(image.width()) * unitsPerPixel;
  const float h = static_cast<float>(image.height()) * unitsPerPixel;
  // The corner given is the one seen at the top. With y upwards that is the largest y, so the
  // rectangle begins one height below it.
  const Rect r = state_.yUp ? Rect{visualTopLeft.x, visualTopLeft.y - h, w, h} : Rect{visualTopLeft.x, visualTopLeft.y, w, h};
  const Affine2& m = state_.transform;
  // With y upwards an unmirrored picture needs a negative d, because pixel rows run downwards.
  const bool upright = m.isAxisAligned() && m.a > 0 && (state_.yUp ? m.d < 0 : m.d > 0);
  // Within 2% of its own size the image is copied, which keeps glyphs sharp. Size 20 at scale 1.21
  // is rendered at 24 pixels and is off by 0.8%, so it is copied; size 10.4 at scale 1 is rendered
  // at 10, is off by 4% and gets resampled.
  if (upright && std::fabs(m.a * unitsPerPixel - 1) < 0.02f && std::fabs(std::fabs(m.d) * unitsPerPixel - 1) < 0.02f) {
    const Vec2 p = m.apply(visualTopLeft);
    blit(image, static_cast<int>(std::floor(p.x + 0.5f)), static_cast<int>(std::floor(p.y + 0.5f)), tint);
    return;
  }
  Affine2 localToTexel;
  localToTexel.a = 1 / unitsPerPixel;
  localToTexel.tx = -r.x / unitsPerPixel;
  if (state_.yUp) {
    localToTexel.d = -1 / unitsPerPixel;
    localToTexel.ty = (r.y + r.h) / unitsPerPixel;
  } else {
    localToTexel.d = 1 / unitsPerPixel;
    localToTexel.ty = -r.y / unitsPerPixel;
  }
  beginPath();
  const Vec2 quad[4] = {r.min(), {r.x + r.w, r.y}, r.max(), {r.x, r.y + r.h}};
  addLocalContour(quad);
  shader_.setTexture(image, localToTexel * m.inverse(), tint, BlendMode::normal, true);
  fillPathWith(shader_);
}

// Measures at the style's size rounded to whole pixels, without the transform, so drawText under a
// scale may wrap differently. A maxWidth of zero or less means no wrapping. The outline is added
// on both sides; the shadow is not counted.
Vec2 Painter::measureText(std::string_view text, const TextStyle& style, float maxWidth) const {
  if (!fonts_ || text.empty()) return {0, 0};
  const int px = std::max(1, static_cast<int>(std::lround(style.size)));
  const auto lines = fonts_->wrap(text, px, maxWidth > 0 ? static_cast<int>(maxWidth) : 0);
  int width = 0;
  for (const auto& l : lines) width = std::max(width, fonts_->lineWidth(l, px));
  const float lineHeight = static_cast<float>(fonts_->lineHeight(px)) * style.lineSpacing;
  return {static_cast<float>(width) + 2 * style.outlineWidth,
          lineHeight * static_cast<float>(lines.size()) + 2 * style.outlineWidth};
}

// Wraps, aligns and draws the text, and returns the local rectangle of the text lines without
// outline or shadow. When there is nothing to draw, it is an empty rectangle at the box's centre.
Rect Painter::drawText(std::string_view text, const Rect& box, const TextStyle& style) {
  if (!fonts_ || text.empty() || state_.opacity <= 0 || style.size <= 0) return {box.center().x, box.center().y, 0, 0};
  if (workers_ && !holdingText_) {
    // Recorded lines are drawn later: keep the font cache from dropping them.
    fonts_->keepLines(true);
    holdingText_ = true;
  }
  const Affine2& m = state_.transform;
  const float scaleY = std::max(m.scaleY(), 1e-6f), scaleX = std::max(m.scaleX(), 1e-6f);
  // Glyphs are rendered at their size on the target, not scaled up afterwards. unitsPerPixel then
  // turns pixel measures back into local units.
  const int px = std::max(1, static_cast<int>(std::lround(style.size * scaleY)));
  const float unitsPerPixel = style.size / static_cast<float>(px);
  // Any outline asked for gets at least one pixel, so it does not vanish at small scales.
  const int outlinePx = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth / unitsPerPixel))) : 0;
  const int wrapPx = style.wrap && box.w > 0 ? static_cast<int>(box.w * scaleX) : 0;
  const auto lines = fonts_->wrap(text, px, wrapPx);
  const float lineHeight = static_cast<float>(fonts_->lineHeight(px)) * style.lineSpacing * unitsPerPixel;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const float down = state_.yUp ? -1.0f : 1.0f;
  const float boxTop = state_.yUp ? box.y + box.h : box.y;
  float top = boxTop;
  // A 60 unit block in a 100 unit box starts 20 below the top; a block taller than the box sticks
  // out equally at both ends.
  if (style.valign == VAlign::middle) top = boxTop + down * (std::fabs(box.h) - blockHeight) * 0.5f;
  else if (style.valign == VAlign::bottom) top = boxTop + down * (std::fabs(box.h) - blockHeight);

  // The lines are rendered in the style's own colour, so this white tint adds nothing but the
  // opacity.
  const shading::Tint plain = shading::Tint::of(Color::white(), state_.opacity);
  const shading::Tint shadow = shading::Tint::of(style.shadowColor, state_.opacity);
  const bool hasShadow = (style.shadowOffset.x != 0 || style.shadowOffset.y != 0) && style.shadowColor.a > 0;
  // Starts with the edges swapped, so that the first line sets both limits.
  float minX = box.x + box.w, maxX = box.x;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float lineTop = top + down * lineHeight * static_cast<float>(i);
    const float width = static_cast<float>(fonts_->lineWidth(lines[i], px)) * unitsPerPixel;
    float x = box.x;
    if (style.align == HAlign::center) x = box.x + (box.w - width) * 0.5f;
    else if (style.align == HAlign::right) x = box.x + box.w - width;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x + width);
    const Surface* image = fonts_->renderLine(lines[i], px, style.color, outlinePx, style.outlineColor);
    if (!image) continue;
    const float pad = static_cast<float>(outlinePx) * unitsPerPixel;
    // The outline makes the rendered image larger on every side, so its corner moves left and up
    // by that margin to keep the letters in place.
    const Vec2 corner{x - pad, lineTop - down * pad};
    // The shadow goes first so that the line covers it; a positive y offset moves it down on
    // screen in either orientation.
    if (hasShadow) drawImageAt(*image, corner + Vec2(style.shadowOffset.x, down * style.shadowOffset.y), unitsPerPixel, shadow);
    drawImageAt(*image, corner, unitsPerPixel, plain);
  }
  const float bottom = top + down * blockHeight;
  // With y upwards the block's bottom has the smaller y, so the lesser of the two is the
  // rectangle's origin.
  return {minX, std::min(top, bottom), maxX - minX, blockHeight};
}

}  // namespace tempest
