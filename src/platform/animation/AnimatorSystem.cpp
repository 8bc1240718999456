/*
 * Runs the per-frame pass over the registered animators and installs the system that owns the
 * list. Animators are evaluated in the order they were added, and entries whose animator is gone
 * are dropped after the pass.
 */
#include "platform/animation/AnimatorSystem.h"

#include "platform/animation/Animator.h"

namespace tempest {

void AnimatorSystem::add(Animator& animator) { animators_.emplace_back(&animator); }

std::size_t AnimatorSystem::animatorCount() const {
  std::size_t n = 0;
  for (const auto& a : animators_)
    if (a) ++n;
  return n;
}

void AnimatorSystem::animate(double dtSec) {
  bool sawDead = false;
  // Animators enabled during this pass wait for the next frame.
  const std::size_t count = animators_.size();
  // Indexing stays valid if an evaluation adds an animator and the vector reallocates; iterators
  // would not.
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].get();
    if (!a) {
      sawDead = true;
      continue;
    }
    if (a->isStarted() && a->isActiveAndEnabled()) a->evaluate(dtSec);
  }
  // Erasing waits until here because removal inside the loop would shift the indices still to be
  // visited.
  if (sawDead) std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

AnimatorSystem& installAnimation(EngineContext& engine) {
  if (AnimatorSystem* existing = engine.system<AnimatorSystem>()) return *existing;
  return engine.addSystem<AnimatorSystem>();
}

}  // namespace tempest
