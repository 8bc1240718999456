// A keyboard impulse tester for a 2D body: every frame, while W, S, D or A is held,
// an impulse of `force` along its object's local up axis (W), its negation (S),
// s × its local right axis (D) or its negation (A), with s = +1 right of the
// arena's centre line, -1 left of it and 0 on it. No fight path uses it.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace tempest {

class Force2D : public ComponentOf<Force2D> {
 public:
  Ref<Rigidbody2D> mRig;  // scene data
  float force = 10.0f;    // scene data; impulse per frame, kg · units / s

  void Update() override;
};

}  // namespace tempest
