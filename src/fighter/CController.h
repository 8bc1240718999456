// The bridge from a fighter to its other components (Ki, skills, movement streak):
// a plain object the fighter creates when it starts. Every operation forwards, and
// does nothing when the component it forwards to is missing.
#pragma once

#include <cstdint>

#include "fighter/FXShadowAndMovement.h"
#include "platform/core/Object.h"

namespace tempest {

class GameObject;
class Power;
class Skill;
class Character;
class Arena;

class CController {
 public:
  CController() = default;
  // Finds Power, Skill and FXShadowAndMovement on the fighter's root.
  explicit CController(GameObject& root);

  std::int32_t moveDirection = 0;  // the last move direction given to PlayAction
  Ref<Power> mPower;
  Ref<Skill> mSkill;
  Ref<FXShadowAndMovement> fxShadowAndMovement;

  void IncreasePower();
  // Landing: sound, then dust.
  void OnGround();
  void OffShadow();
  void FXMovement(std::int32_t direction);
  void OffFX();
  // The aura on or off; the ground aura only when turning off or on the ground.
  void OnPower(bool status, const Arena* arena, Character& mChar);
  void HittedByAttack(std::int32_t index);
  void KiChargeForVesk();
};

}  // namespace tempest
