// What fills a shape: a solid colour or a gradient, blended normally or additively.
//
// Gradient geometry is given in the local units of the shape being drawn, so a
// gradient moves, turns and scales with its object.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/math/Math.h"
#include "platform/render/Color.h"

namespace tempest {

enum class BlendMode : std::uint8_t {
  normal,    // source over destination
  additive,  // destination + source, saturating: glows, sparks, light
};

struct GradientStop {
  float offset = 0;  // 0..1 along the gradient
  Color color;
};

struct Paint {
  enum class Kind : std::uint8_t { solid, linear, radial };
  static constexpr int kMaxStops = 6;

  Kind kind = Kind::solid;
  Color color = Color::white();  // solid colour
  Vec2 from{0, 0}, to{0, 1};     // linear: offset 0 at `from`, 1 at `to`
  Vec2 center{0, 0};             // radial: offset 0 at `center` ...
  Vec2 radius{1, 1};             // ... and 1 on the ellipse with these radii
  std::array<GradientStop, kMaxStops> stops{};
  int stopCount = 0;
  BlendMode blend = BlendMode::normal;

  Paint() = default;
  Paint(Color c) : color(c) {}  // NOLINT: a colour is the common paint

  // Stops must be in increasing offset order; extra stops beyond kMaxStops are dropped.
  static Paint linear(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops);
  static Paint linear(Vec2 from, Vec2 to, Color start, Color end) { return linear(from, to, {{0, start}, {1, end}}); }
  static Paint radial(Vec2 center, Vec2 radius, std::initializer_list<GradientStop> stops);
  static Paint radial(Vec2 center, float radius, Color inner, Color outer) {
    return radial(center, {radius, radius}, {{0, inner}, {1, outer}});
  }
  Paint additive() const {
    Paint p = *this;
    p.blend = BlendMode::additive;
    return p;
  }
  // The colour at gradient offset t (clamped); the solid colour for a solid paint.
  Color colorAt(float t) const;
  bool isOpaque() const;
};

// An outline: centred on the shape's edge, `width` in the shape's local units.
struct Stroke {
  Color color = Color::black();
  float width = 0;  // 0: no outline
  bool visible() const { return width > 0 && color.a > 0; }
};

}  // namespace tempest
