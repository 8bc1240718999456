// Pixel arithmetic and span shading for the rasteriser (internal to render/).
//
// All pixels are premultiplied ARGB8888. Products are rounded exactly (x·k/255), so
// the same drawing gives the same bytes everywhere.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Affine2.h"
#include "platform/render/Paint.h"
#include "platform/render/Surface.h"

namespace tempest::shading {

// Every channel of `p` times k/255.
inline std::uint32_t scale(std::uint32_t p, std::uint32_t k) {
  std::uint32_t rb = (p & 0xff00ffu) * k + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  std::uint32_t ag = ((p >> 8) & 0xff00ffu) * k + 0x800080u;
  ag = (ag + ((ag >> 8) & 0xff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) { return src + scale(dst, 255u - (src >> 24)); }

inline std::uint32_t addSaturated(std::uint32_t a, std::uint32_t b) {
  std::uint32_t rb = (a & 0xff00ffu) + (b & 0xff00ffu);
  std::uint32_t sat = rb & 0x1000100u;
  rb = (rb | (sat - (sat >> 8))) & 0xff00ffu;
  std::uint32_t ag = ((a >> 8) & 0xff00ffu) + ((b >> 8) & 0xff00ffu);
  sat = ag & 0x1000100u;
  ag = (ag | (sat - (sat >> 8))) & 0xff00ffu;
  return rb | ag << 8;
}

// Channel-wise product with a tint given as four factors 0..255 (premultiplied).
struct Tint {
  std::uint32_t a = 255, r = 255, g = 255, b = 255;
  static Tint of(Color c, float opacity);
  bool isWhite() const { return a == 255 && r == 255 && g == 255 && b == 255; }
  std::uint32_t apply(std::uint32_t p) const;
};

void blendSpan(std::uint32_t* dst, int length, std::uint32_t src, BlendMode mode);
// dst[i] = src[i] blended over (or added to) dst[i].
void blendPixels(std::uint32_t* dst, const std::uint32_t* src, int length, BlendMode mode);

// The colour tables of one gradient paint at one opacity.
struct Ramp {
  std::array<std::uint32_t, 256> lut{};
  std::array<std::uint32_t, 1024> lutSquared{};  // radial: indexed by the squared offset
};

// Gradient tables of recent paints: the same stops at the same opacity (glows of one
// colour, a widget's look) reuse their tables instead of rebuilding them. A table can
// be held (while drawing that uses it is still pending); held tables are never
// overwritten, and the cache grows instead.
class RampCache {
 public:
  // The tables for `paint` at `opacity`; with `hold`, kept until release().
  const Ramp& get(const Paint& paint, float opacity, bool squared, bool hold);
  // Lets every held table be reused again.
  void release();

 private:
  struct Slot {
    std::array<GradientStop, Paint::kMaxStops> stops{};
    int stopCount = -1;  // -1: empty, or not to be matched (a paint without stops)
    float opacity = 0;
    bool hasSquared = false;
    bool held = false;
    Ramp ramp;
  };
  static constexpr std::size_t kSlots = 8;
  Slot& freeSlot();

  std::vector<std::unique_ptr<Slot>> slots_;
  std::size_t next_ = 0;
};

// Shades runs of pixels of one shape: a paint mapped from pixel space. Small and
// copyable; gradient tables are referred to, not owned.
class SpanShader {
 public:
  // A solid or gradient paint; `pixelToLocal` maps pixel coordinates to the paint's
  // local units. `opacity` multiplies alpha. Gradient tables come from `ramps`
  // (held there with `hold`).
  void setPaint(const Paint& paint, const Affine2& pixelToLocal, float opacity, RampCache& ramps, bool hold = false);
  // A picture; `pixelToTexel` maps pixel coordinates to texel coordinates.
  void setTexture(const Surface& texture, const Affine2& pixelToTexel, Tint tint, BlendMode mode, bool smooth);
  bool isSolid() const { return kind_ == Kind::solid; }
  std::uint32_t solidColor() const { return solid_; }
  BlendMode blendMode() const { return mode_; }
  bool isOpaqueSolid() const { return kind_ == Kind::solid && (solid_ >> 24) == 255 && mode_ == BlendMode::normal; }

  void shade(Surface& target, int y, int x, int length, int coverage) const;

 private:
  enum class Kind { solid, linear, radial, texture };
  std::uint32_t lookup(float t) const;
  std::uint32_t sample(float u, float v) const;
  template <BlendMode Mode, class Source>
  void run(std::uint32_t* dst, int length, int coverage, Source&& source) const;

  Kind kind_ = Kind::solid;
  BlendMode mode_ = BlendMode::normal;
  std::uint32_t solid_ = 0;
  const Ramp* ramp_ = nullptr;
  Affine2 map_;  // pixel → gradient space (linear: x is the offset) or texels
  const Surface* texture_ = nullptr;
  Tint tint_;
  bool smooth_ = true;
};

}  // namespace tempest::shading
