// The engine module that evaluates every Animator once per frame, in the engine's
// animate phase (after Update, tweens and routines; before LateUpdate). See
// Animator.h for what one evaluation does.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/core/Object.h"

namespace tempest {

class Animator;

class AnimatorSystem final : public EngineSystem {
 public:
  void animate(double dtSec) override;
  void shutdown() override { animators_.clear(); }

  // Called by Animator when first enabled; evaluation follows this order.
  void add(Animator& animator);
  // Live animators known to the system (enabled or not).
  std::size_t animatorCount() const;

 private:
  std::vector<Ref<Animator>> animators_;
};

// Adds the AnimatorSystem to `engine` (once; later calls return the same system).
// Call it before the first scene is built.
AnimatorSystem& installAnimation(EngineContext& engine);

}  // namespace tempest
