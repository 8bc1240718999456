/*
 * Keeps a box's local size and turns it into a single four-cornered part under a given frame.
 * Sizes pass through checkedExtent both at construction and in setSize, which then reports the
 * changed shape.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>

namespace tempest {

BoxCollider2D::BoxCollider2D(const BoxCollider2DDef& def)
    : ComponentOf(def.isTrigger, def.offset),
      size_(checkedExtent(def.size.x, "box width"), checkedExtent(def.size.y, "box height")) {}

void BoxCollider2D::setSize(Vec2 size) {
  size_ = {checkedExtent(size.x, "box width"), checkedExtent(size.y, "box height")};
  shapeChanged();
}

void BoxCollider2D::buildParts(const ColliderFrame& frame, ColliderParts& out) const {
  // Scaled below the smallest extent the corners would weld: keep it buildable.
  const Vec2 scaled{size_.x * frame.scaleX(), size_.y * frame.scaleY()};
  // Clamped after scaling, because a valid size can still shrink too far through the object's
  // scale.
  const Vec2 half{std::max(scaled.x, kMinColliderExtent) * 0.5f, std::max(scaled.y, kMinColliderExtent) * 0.5f};
  const Vec2 centre = frame.map(offset());
  const Vec2 x = frame.unitX() * half.x;
  const Vec2 y = frame.unitY() * half.y;
  // The corners go round the outline in order; swapping two neighbours would make the sides cross.
  out.push_back(ColliderPart::quad(centre + x + y, centre - x + y, centre - x - y, centre + x - y));
}

}  // namespace tempest
