// A rectangle of `size` (full width and height in local units) centred on `offset`,
// turned and scaled with its object.
#pragma once

#include "platform/physics/Collider2D.h"

namespace tempest {

struct BoxCollider2DDef {
  Vec2 size{1.0f, 1.0f};
  Vec2 offset{0.0f};
  bool isTrigger = false;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  explicit BoxCollider2D(const BoxCollider2DDef& def = {});

  Vec2 size() const { return size_; }
  void setSize(Vec2 size);

  void buildParts(const ColliderFrame& frame, ColliderParts& out) const override;

 private:
  Vec2 size_;
};

}  // namespace tempest
