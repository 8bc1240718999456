/*
 * Packs straight-alpha colours into premultiplied pixels, and shades and blends them channel by
 * channel.
 */
#include "platform/render/Color.h"

#include <algorithm>

namespace tempest {

namespace {
std::uint32_t channel(float v) {
  // Adding 0.5 rounds instead of truncating: 0.5 gives 127.5 + 0.5 = 128.
  return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Color Color::shade(float amount) const {
  if (amount >= 0) return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
  const float k = 1 + amount;
  return {r * k, g * k, b * k, a};
}

std::uint32_t Color::premultiplied() const {
  const float alpha = std::clamp(a, 0.0f, 1.0f);
  return channel(alpha) << 24 | channel(r * alpha) << 16 | channel(g * alpha) << 8 | channel(b * alpha);
}

Color lerp(Color a, Color b, float t) {
  // t is not clamped, so values outside 0..1 extrapolate.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace tempest
