// Procedural drawing onto a surface: shapes, gradients, glow, pictures and text.
//
// Everything is given in local units and mapped to pixels by the current transform
// (save/restore keep a stack of transform, opacity and clip). Cameras set a transform
// from world units (y up), the UI canvas one from canvas units (y up); objects then
// concatenate their own. With `yUp` set, pictures and text stand upright in a space
// whose y axis points up on screen.
//
// With worker threads (setWorkers), drawing is recorded and done later in horizontal
// bands, one band per thread at a time, when the target is next needed: target(),
// retarget(), flush() or the painter's end. The bytes are the same as drawing at
// once. Pictures drawn must then stay alive and unchanged until that moment.
//
// Shapes are anti-aliased by exact area coverage. Outlines (Stroke) are centred on
// the edge. Curves are divided finely enough that no chord strays more than a fifth
// of a pixel from the true curve.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/Affine2.h"
#include "platform/render/Paint.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Shading.h"
#include "platform/render/Surface.h"

namespace tempest {

class FontLibrary;
class WorkerPool;

enum class LineCap : std::uint8_t { butt, round };
enum class HAlign : std::uint8_t { left, center, right };
enum class VAlign : std::uint8_t { top, middle, bottom };

struct TextStyle {
  float size = 24;  // em height in local units (pixels at 720p for the UI)
  Color color = Color::white();
  HAlign align = HAlign::center;
  VAlign valign = VAlign::middle;
  float outlineWidth = 0;  // local units; 0: none
  Color outlineColor = Color::hex(0x101020);
  Vec2 shadowOffset{0, 0};  // local units, right and down on screen; 0: none
  Color shadowColor = Color{0, 0, 0, 0.55f};
  bool wrap = false;  // break lines to fit the box width
  float lineSpacing = 1.0f;
};

class Painter {
 public:
  explicit Painter(Surface& target, FontLibrary* fonts = nullptr);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Starts over on `target`: identity transform, full opacity, the whole surface as
  // clip, an empty save stack. Scratch buffers are kept, so a painter reused frame
  // after frame allocates nothing once warm.
  void retarget(Surface& target);

  // The target with everything drawn so far on it (pending bands are drawn first).
  Surface& target() {
    flush();
    return *target_;
  }
  // Threads to draw on (null: draw at once on the calling thread). The pool must
  // outlive the painter's use of it; pending drawing is done first.
  void setWorkers(WorkerPool* pool);
  // Does all recorded drawing now; nothing to do when drawing at once.
  void flush();
  // Shown every filled path (pixel points, per-contour counts) before it is drawn:
  // for measuring what a frame asks of the rasteriser. Null: none (the default).
  using PathObserver = std::function<void(std::span<const Vec2> points, std::span<const int> counts)>;
  void setPathObserver(PathObserver observer) { pathObserver_ = std::move(observer); }
  FontLibrary* fonts() const { return fonts_; }

  // --- state ---
  void save();
  void restore();
  const Affine2& transform() const { return state_.transform; }
  void setTransform(const Affine2& m) { state_.transform = m; }
  void concat(const Affine2& m) { state_.transform = state_.transform * m; }
  void translate(Vec2 t) { concat(Affine2::translation(t)); }
  void rotate(float degrees) { concat(Affine2::rotation(degrees)); }
  void scale(Vec2 s) { concat(Affine2::scaling(s)); }
  bool yUp() const { return state_.yUp; }
  void setYUp(bool up) { state_.yUp = up; }
  float opacity() const { return state_.opacity; }
  void setOpacity(float opacity) { state_.opacity = opacity; }
  void multiplyOpacity(float factor) { state_.opacity *= factor; }
  // Pixels outside are never touched. Clips only shrink until restore().
  IRect clip() const { return state_.clip; }
  void clipPixels(IRect pixels) { state_.clip = state_.clip.intersect(pixels); }
  // Clips to the pixel bounds of a local rectangle.
  void clipRect(const Rect& local);
  // Pixel bounds of a local rectangle under the current transform.
  IRect pixelBounds(const Rect& local) const;

  // Fills the whole target with `color`, replacing what is there (clip, opacity
  // and transform do not apply): a camera's background.
  void clear(Color color);

  // --- shapes ---
  void fillRect(const Rect& r, const Paint& paint);
  void strokeRect(const Rect& r, const Stroke& stroke) { strokeRoundedRect(r, 0, stroke); }
  void fillRoundedRect(const Rect& r, float radius, const Paint& paint);
  void strokeRoundedRect(const Rect& r, float radius, const Stroke& stroke);
  void fillCircle(Vec2 center, float radius, const Paint& paint) { fillEllipse(center, {radius, radius}, paint); }
  void strokeCircle(Vec2 center, float radius, const Stroke& stroke) {
    strokeEllipse(center, {radius, radius}, stroke);
  }
  void fillEllipse(Vec2 center, Vec2 radii, const Paint& paint, float rotationDegrees = 0);
  void strokeEllipse(Vec2 center, Vec2 radii, const Stroke& stroke, float rotationDegrees = 0);
  // A ring between two radii.
  void fillRing(Vec2 center, float innerRadius, float outerRadius, const Paint& paint);
  // The rounded segment a–b of the given radius (a limb, a beam).
  void fillCapsule(Vec2 a, Vec2 b, float radius, const Paint& paint);
  void strokeCapsule(Vec2 a, Vec2 b, float radius, const Stroke& stroke);
  // A pie slice; angles in degrees counter-clockwise from +x in a y-up space.
  void fillSector(Vec2 center, Vec2 radii, float startDegrees, float sweepDegrees, const Paint& paint);
  // A band along a circular arc, butt ends.
  void strokeArc(Vec2 center, float radius, float startDegrees, float sweepDegrees, float width, const Paint& paint);
  // Any simple polygon (convex or not).
  void fillPolygon(std::span<const Vec2> points, const Paint& paint);
  void strokePolygon(std::span<const Vec2> points, const Stroke& stroke);
  void line(Vec2 a, Vec2 b, float width, const Paint& paint, LineCap cap = LineCap::round);
  // Connected segments with round joins.
  void polyline(std::span<const Vec2> points, float width, const Paint& paint, bool closed = false,
                LineCap cap = LineCap::round);
  // Soft additive light: `color` at the centre falling smoothly to nothing at the radii.
  void glow(Vec2 center, Vec2 radii, Color color, float rotationDegrees = 0);
  // Several contours filled together; a contour wound against the first cuts a hole.
  void fillContours(std::span<const std::vector<Vec2>> contours, const Paint& paint);

  // --- pictures ---
  // The picture stretched over `dst` (local); `source` in texels, the whole picture
  // when empty. Smooth sampling unless `smooth` is false.
  void drawTexture(const Surface& texture, const Rect& dst, Color tint = Color::white(),
                   BlendMode blend = BlendMode::normal, Rect source = {}, bool smooth = true);
  // Only the part of the stretched picture inside `polygon` (local): fill amounts.
  void drawTextureClipped(const Surface& texture, const Rect& dst, std::span<const Vec2> polygon,
                          Color tint = Color::white(), bool smooth = true);

  // --- text ---
  // Lays the text out in `box` (local) by the style's alignment; returns the local
  // bounds of the laid-out lines. A zero-sized box aligns around a point.
  Rect drawText(std::string_view text, const Rect& box, const TextStyle& style);
  // Size in local units the text would take (wrapping at maxWidth when > 0).
  Vec2 measureText(std::string_view text, const TextStyle& style, float maxWidth = 0) const;

  // Number of outline points a curve of this pixel radius is divided into.
  static int segmentsFor(float pixelRadius, float sweepDegrees = 360);

  // Outlines in local units, divided finely enough for the current transform; for
  // code that shapes, clips or hit-tests them before filling.
  void ellipsePoints(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float rotationDegrees, float start = 0,
                     float sweep = 360, bool includeEnd = false) const;
  void roundedRectPoints(std::vector<Vec2>& out, const Rect& r, float radius) const;
  void capsulePoints(std::vector<Vec2>& out, Vec2 a, Vec2 b, float radius) const;

 private:
  struct State {
    Affine2 transform;
    float opacity = 1;
    IRect clip;
    bool yUp = false;
  };
  // Drawing recorded for bands: a path filled with a shader, or a picture copied.
  struct Command {
    IRect clip;        // the painter's clip, already narrowed to the rows touched
    int firstPoint = 0;
    int firstCount = 0;
    int contours = 0;  // 0: a picture (blit) or, without one, a clear to `fill`
    shading::SpanShader shader;
    const Surface* image = nullptr;
    int x = 0, y = 0;
    shading::Tint tint;
    std::uint32_t fill = 0;
  };
  struct Band;
  void record(Command command);
  void drawBand(Band& band, int top, int bottom);

  void beginPath();
  void addLocalContour(std::span<const Vec2> local, bool hole = false);
  void fillPath(const Paint& paint);
  void fillPathWith(shading::SpanShader& shader);
  float pixelRadius(float localRadius) const;
  void blit(const Surface& image, int x, int y, shading::Tint tint);
  void drawImageAt(const Surface& image, Vec2 visualTopLeft, float unitsPerPixel, shading::Tint tint);

  Surface* target_;
  FontLibrary* fonts_;
  State state_;
  std::vector<State> stack_;
  Rasterizer rasterizer_;
  shading::SpanShader shader_;
  // Path under construction, in pixels: points and per-contour counts.
  std::vector<Vec2> pathPoints_;
  std::vector<int> pathCounts_;
  std::vector<Vec2> scratch_;
  std::vector<Vec2> scratch2_;
  shading::RampCache ramps_;
  // Recorded drawing (with workers) and each thread's rasteriser.
  WorkerPool* workers_ = nullptr;
  std::vector<Command> commands_;
  std::vector<Vec2> recordedPoints_;
  std::vector<int> recordedCounts_;
  std::vector<std::unique_ptr<Band>> bands_;
  bool holdingText_ = false;
  PathObserver pathObserver_;
};

}  // namespace tempest
