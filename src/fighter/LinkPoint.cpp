/*
 * Derives the angle from the offset to the target, and leaves the rotation alone without one.
 */
#include "fighter/LinkPoint.h"

#include <cmath>

namespace tempest {

void LinkPoint::Update() {
  if (!target) return;
  const Vec3 v = static_cast<float>(direction) * (target->transform().position() - transform().position());
  // The factor converts radians to degrees: an offset of (0, 5) gives 90, or -90 with direction
  // -1.
  transform().setRotation(angleAxis(std::atan2(v.y, v.x) * 57.29578f, Vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace tempest
