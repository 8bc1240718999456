// A melee hit box below a fighter (a trigger collider). Hidden when it first
// starts; the attack states show it on entering and hide it on leaving. Touching
// another fighter's root (tag "character") sends it "DamageByHit" with
// [KickDmg or HandDmg, index] and hides the box at once, so one showing hits at
// most once.
#pragma once

#include <cstdint>

#include "platform/core/GameObject.h"

namespace tempest {

class Character;

class HitPointer : public ComponentOf<HitPointer> {
 public:
  Ref<Character> character;
  bool isKick = false;
  std::int32_t index = 0;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

// On hit and block sparks: removes its object 0.2 s after it starts.
class HittedFX : public ComponentOf<HittedFX> {
 public:
  void Start() override;
  static constexpr double kLifetime = 0.2;
};

}  // namespace tempest
