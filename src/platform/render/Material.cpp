// Material parameters and the scrolled picture (see Material.h).
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.h"
#include "platform/render/Surface.h"

namespace tempest {

float Material::getFloat(std::string_view name, float fallback) const {
  const auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

Vec2 Material::textureOffset(std::string_view texture) const {
  const auto it = offsets_.find(texture);
  return it == offsets_.end() ? Vec2{0, 0} : it->second;
}

float Material::alpha() const {
  const float a = getFloat(kAlpha, 1);
  return std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 1.0f;
}

namespace {
// The fractional part in [0, 1).
float wrap(float v) {
  if (!std::isfinite(v)) return 0;
  const float f = v - std::floor(v);
  return f >= 1 ? 0 : f;
}
}  // namespace

void drawTextureWithMaterial(Painter& painter, const Surface& picture, const Rect& dst, const Material& material,
                             Color tint, BlendMode blend) {
  const float a = material.alpha();
  if (a <= 0) return;
  const Color faded = a < 1 ? tint.withAlpha(tint.a * a) : tint;
  drawTextureScrolled(painter, picture, dst, material.textureOffset(), faded, blend);
}

void drawTextureScrolled(Painter& painter, const Surface& picture, const Rect& dst, Vec2 offset, Color c,
                         BlendMode blend) {
  if (picture.empty()) return;
  const float u = wrap(offset.x), v = wrap(offset.y);
  if (u == 0 && v == 0) {
    painter.drawTexture(picture, dst, c, blend);
    return;
  }
  // Up to four pieces: the picture from (u, v) on, then what wraps around. Columns
  // run left to right; rows from the visual top, a positive v moving the picture up.
  const float tw = static_cast<float>(picture.width()), th = static_cast<float>(picture.height());
  const float splitX = 1 - u, splitY = 1 - v;
  struct Span {
    float from, length;  // in the destination, fractions from the left / visual top
    float texel;         // first texel column / row
  };
  const Span columns[2] = {{0, splitX, u * tw}, {splitX, u, 0}};
  const Span rows[2] = {{0, splitY, v * th}, {splitY, v, 0}};
  for (const Span& row : rows) {
    if (row.length <= 0) continue;
    for (const Span& column : columns) {
      if (column.length <= 0) continue;
      const float h = dst.h * row.length;
      // From the visual top: with y up the top is at dst.y + dst.h.
      const float y = painter.yUp() ? dst.y + dst.h - dst.h * row.from - h : dst.y + dst.h * row.from;
      const Rect piece{dst.x + dst.w * column.from, y, dst.w * column.length, h};
      const Rect source{column.texel, row.texel, tw * column.length, th * row.length};
      painter.drawTexture(picture, piece, c, blend, source);
    }
  }
}

}  // namespace tempest
