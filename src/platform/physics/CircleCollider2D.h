// A circle of `radius` local units around `offset`; the radius scales with the larger
// of the object's x and y scales.
#pragma once

#include "platform/physics/Collider2D.h"

namespace tempest {

struct CircleCollider2DDef {
  float radius = 0.5f;
  Vec2 offset{0.0f};
  bool isTrigger = false;
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
 public:
  explicit CircleCollider2D(const CircleCollider2DDef& def = {});

  float radius() const { return radius_; }
  void setRadius(float radius);

  void buildParts(const ColliderFrame& frame, ColliderParts& out) const override;

 private:
  float radius_;
};

}  // namespace tempest
