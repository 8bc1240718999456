/*
 * Builds a capsule from a rectangle and two circles, or from one circle when it is too short for
 * straight sides. Size and direction are kept in local units, and each setter reports the change
 * through shapeChanged; scaling and turning happen only in buildParts.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>

namespace tempest {

CapsuleCollider2D::CapsuleCollider2D(const CapsuleCollider2DDef& def)
    : ComponentOf(def.isTrigger, def.offset),
      size_(checkedExtent(def.size.x, "capsule width"), checkedExtent(def.size.y, "capsule height")),
      direction_(def.direction) {}

void CapsuleCollider2D::setSize(Vec2 size) {
  size_ = {checkedExtent(size.x, "capsule width"), checkedExtent(size.y, "capsule height")};
  shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D direction) {
  direction_ = direction;
  shapeChanged();
}

void CapsuleCollider2D::buildParts(const ColliderFrame& frame, ColliderParts& out) const {
  const bool vertical = direction_ == CapsuleDirection2D::vertical;
  // Width and height are scaled before the direction picks between them, so the object's x scale
  // acts on the width in either direction.
  const float width = std::max(size_.x * frame.scaleX(), kMinColliderExtent);
  const float height = std::max(size_.y * frame.scaleY(), kMinColliderExtent);
  // Along: the axis of the round ends; across: the diameter.
  const float along = vertical ? height : width;
  const float across = vertical ? width : height;
  const Vec2 centre = frame.map(offset());
  const Vec2 axis = vertical ? frame.unitY() : frame.unitX();
  const Vec2 side = vertical ? frame.unitX() : frame.unitY();
  const float radius = across * 0.5f;
  // Distance from the centre to each round end's centre. A vertical 1 by 2 capsule at scale 1 has
  // radius 0.5 and half 1 - 0.5 = 0.5.
  const float half = along * 0.5f - radius;
  // Negative when the capsule is wider than long: 2 across and 1 along gives 0.5 - 1 = -0.5, hence
  // one circle of diameter 2.
  if (half < kMinColliderExtent * 0.5f) {
    out.push_back(ColliderPart::circle(centre, std::max(along, across) * 0.5f));
    return;
  }
  const Vec2 top = centre + axis * half;
  const Vec2 bottom = centre - axis * half;
  // The rectangle spans only the stretch between the circle centres; the circles add a radius at
  // each end, restoring the full length.
  out.push_back(ColliderPart::quad(top + side * radius, top - side * radius, bottom - side * radius,
                                   bottom + side * radius));
  out.push_back(ColliderPart::circle(top, radius));
  out.push_back(ColliderPart::circle(bottom, radius));
}

}  // namespace tempest
