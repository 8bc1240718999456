/*
 * Computes the canvas scale from a screen size and writes out two settings.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/StateWriter.h"

namespace tempest {

float Canvas::scaleFactor(Vec2 screen) const {
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Sizes are raised to at least 1, so a zero size causes no division by zero and no zero scale.
  const float sx = std::max(screen.x, 1.0f) / std::max(referenceResolution.x, 1.0f);
  const float sy = std::max(screen.y, 1.0f) / std::max(referenceResolution.y, 1.0f);
  return std::pow(sx, 1 - m) * std::pow(sy, m);
}

void Canvas::describe(StateWriter& out) const {
  out.writeNumber("matchWidthOrHeight", matchWidthOrHeight);
  out.writeInt("sortingOrder", sortingOrder);
}

}  // namespace tempest
