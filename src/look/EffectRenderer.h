// The base of the look's effect renderers: an age counted from the moment the effect
// is shown, in scaled seconds, so showing an effect again (or copying a template)
// restarts it and a paused game holds it.
//
// An effect with a `lifetime` stops drawing once that has passed; with
// `destroyWhenDone` it also destroys its object then (copies of spark templates
// clean up after themselves even when nothing else removes them).
//
// Effects never draw from the game's random source: their variety comes from a hash
// of the object's id and time buckets, so showing effects does not change a fight.
#pragma once

#include <cstdint>

#include "platform/render/Renderer.h"

namespace tempest::look {

class EffectRenderer : public Renderer {
 public:
  float lifetime = 0;  // seconds; 0: shows for as long as the object is shown
  bool destroyWhenDone = false;
  // Where the age starts when shown (menus and previews show an effect part-way).
  float startAge = 0;

  EffectRenderer() { sortingLayer = "Effects"; }

  float age() const { return age_; }
  // age / lifetime, 0 without a lifetime.
  float progress() const { return lifetime > 0 ? age_ / lifetime : 0.0f; }
  bool done() const { return lifetime > 0 && age_ >= lifetime; }
  // Restarts the effect as if just shown.
  void restart() { age_ = 0; }
  // For tests and previews: the effect as it looks `seconds` after being shown.
  void setAge(float seconds) { age_ = seconds; }

  void OnEnable() override { age_ = startAge; }
  void Update() override;

 protected:
  // A stable number for this effect instance (its object's id).
  std::uint32_t seed() const;

 private:
  float age_ = 0;
};

// Small deterministic noise: a hash of two numbers to [0, 1).
float hash01(std::uint32_t a, std::uint32_t b);

}  // namespace tempest::look
