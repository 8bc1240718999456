// Colours with straight (not premultiplied) alpha, each channel 0..1.
//
// Surfaces store premultiplied 8-bit ARGB; `premultiplied()` packs a colour into that
// form, so shading code never multiplies by alpha twice.
#pragma once

#include <cstdint>

namespace tempest {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  // 0xRRGGBB with a separate alpha.
  static constexpr Color hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Channel-wise product (tints).
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Lighter (amount > 0) or darker (amount < 0) by moving toward white or black.
  Color shade(float amount) const;
  friend constexpr bool operator==(Color x, Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }

  // Premultiplied ARGB8888, rounded; channels outside 0..1 are clamped.
  std::uint32_t premultiplied() const;
};

Color lerp(Color a, Color b, float t);

}  // namespace tempest
