/*
 * Stores two world points and paints the segment between them as stacked capsules, converted to
 * the object's local space.
 */
#include "fighter/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Painter.h"

namespace tempest {

void LineRenderer::SetPosition(int index, Vec3 world) {
  // Other indices are ignored here, while GetPosition answers them with point 0.
  if (index == 0 || index == 1) points_[static_cast<std::size_t>(index)] = world;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index == 1 ? points_[1] : points_[0];
}

void LineRenderer::draw(Painter& painter) const {
  if (points_[0] == points_[1]) return;
  const Vec3 a3 = transform().inverseTransformPoint(points_[0]);
  const Vec3 b3 = transform().inverseTransformPoint(points_[1]);
  const Vec2 a{a3.x, a3.y}, b{b3.x, b3.y};
  // With width 3, r is 1.5: the faint additive glow has radius 2.1, the body 1.5 and the core 0.6,
  // painted last so it stays on top.
  const float r = width * 0.5f;
  painter.fillCapsule(a, b, r * 1.4f, Paint(color.withAlpha(0.35f)).additive());
  painter.fillCapsule(a, b, r, color);
  painter.fillCapsule(a, b, r * 0.4f, coreColor);
}

}  // namespace tempest
