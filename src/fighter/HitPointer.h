// A melee hit box below a fighter (a trigger collider, a child of the fighter's
// root, so it moves with the fighter's body).
//
// Hidden when it first starts; the attack and flash-combo states show it on
// entering and hide it on leaving (Character::OnEnableCollision). Touching another
// fighter's root (tag "character") sends that object "DamageByHit" with
// [KickDmg if isKick else HandDmg, index] and hides the box at once, so one showing
// hits at most once however long the contact lasts. The owner's own root and
// anything not tagged "character" are ignored.
#pragma once

#include <cstdint>

#include "fighter/HittedFX.h"
#include "platform/core/GameObject.h"

namespace tempest {

class Character;

class HitPointer : public ComponentOf<HitPointer> {
 public:
  Ref<Character> character;  // the owning fighter (scene data)
  bool isKick = false;       // deals KickDmg, else HandDmg
  std::int32_t index = 0;    // attack index 0, 1, 2: chooses the victim's hit sound

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace tempest
