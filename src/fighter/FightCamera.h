// The battle camera as the fighters see it: the shake at the end of an ultimate
// close-up. The battle camera (CameraController) implements it; fighters find it
// with FightCamera::Find(), so the fighter folder never includes the match.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class FightCamera : public InterfaceOf<FightCamera> {
 public:
  virtual void ShakeCamera() = 0;
};

}  // namespace tempest
