/*
 * Keeps a local radius and turns it into a single circle part in body space; changing the radius
 * marks the shape dirty, so the fixture is rebuilt at the next physics step.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

namespace tempest {

CircleCollider2D::CircleCollider2D(const CircleCollider2DDef& def)
    : ComponentOf(def.isTrigger, def.offset), radius_(checkedExtent(def.radius * 2.0f, "circle diameter") * 0.5f) {}

void CircleCollider2D::setRadius(float radius) {
  // The limit is on the diameter: a radius of 0.03 gives 0.06, is raised to 0.1 and is stored as
  // 0.05.
  radius_ = checkedExtent(radius * 2.0f, "circle diameter") * 0.5f;
  shapeChanged();
}

void CircleCollider2D::buildParts(const ColliderFrame& frame, ColliderParts& out) const {
  const float scale = std::max(frame.scaleX(), frame.scaleY());
  out.push_back(ColliderPart::circle(frame.map(offset()), std::max(radius_ * scale, kMinColliderExtent * 0.5f)));
}

}  // namespace tempest
