// The engine system that steps the physics worlds of the loaded scenes.
//
// In each fixed step, after the components' FixedUpdate: every loaded scene's world
// (the kept scene's first) runs its step, then every world delivers its contacts.
// Scenes whose world was never used have none and cost nothing.
#pragma once

#include "platform/core/EngineContext.h"

namespace tempest {

class PhysicsSystem final : public EngineSystem {
 public:
  explicit PhysicsSystem(EngineContext& engine) : engine_(&engine) {}
  void fixedStep(double dtSec) override;

 private:
  EngineContext* engine_;
};

}  // namespace tempest
