/*
 * Draws shape lists and pictures through a Painter; list order is paint order, so later shapes
 * cover earlier ones.
 */
#include "platform/render/ShapeRenderer.h"

#include "platform/core/StateWriter.h"
#include "platform/render/Painter.h"

namespace tempest {

void ShapeRenderer::draw(Painter& painter) const {
  for (const Shape& s : shapes) s.draw(painter);
}

void ShapeRenderer::describe(StateWriter& out) const {
  Renderer::describe(out);
  out.writeInt("shapes", static_cast<std::int64_t>(shapes.size()));
}

void SpriteRenderer::draw(Painter& painter) const {
  if (!texture) return;
  // Puts the pivot at the local origin: size.x 2 with pivot.x 0.5 spans -1 to 1.
  const Rect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  drawTextureWithMaterial(painter, texture->surface(), r, material, tint, blend);
}

}  // namespace tempest
