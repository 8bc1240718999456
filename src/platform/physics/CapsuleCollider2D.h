// A capsule: a rectangle with round ends, `size` = full width and height in local
// units (scaled by the object's scale), centred on `offset`. A vertical capsule has
// its round ends at the top and bottom (a standing fighter); when its height is not
// more than its width it is a circle of diameter max(width, height).
#pragma once

#include "platform/physics/Collider2D.h"

namespace tempest {

enum class CapsuleDirection2D { vertical, horizontal };

struct CapsuleCollider2DDef {
  Vec2 size{1.0f, 2.0f};
  Vec2 offset{0.0f};
  CapsuleDirection2D direction = CapsuleDirection2D::vertical;
  bool isTrigger = false;
};

class CapsuleCollider2D : public ComponentOf<CapsuleCollider2D, Collider2D> {
 public:
  explicit CapsuleCollider2D(const CapsuleCollider2DDef& def = {});

  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void setDirection(CapsuleDirection2D direction);

  void buildParts(const ColliderFrame& frame, ColliderParts& out) const override;

 private:
  Vec2 size_;
  CapsuleDirection2D direction_;
};

}  // namespace tempest
