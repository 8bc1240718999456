/*
 * Looks up a fighter's Power, Skill and FXShadowAndMovement once, at construction, and passes
 * calls on to them, so a component added to the root later is not picked up until a new controller
 * is built.
 */
#include "fighter/CController.h"

#include "fighter/Arena.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "fighter/Skill.h"
#include "fighter/FXShadowAndMovement.h"

namespace tempest {

CController::CController(GameObject& root)
    : mPower(root.getComponent<Power>()),
      mSkill(root.getComponent<Skill>()),
      fxShadowAndMovement(root.getComponent<FXShadowAndMovement>()) {}

void CController::IncreasePower() {
  if (mPower) mPower->Charge();
}

void CController::OnGround() {
  if (mSkill) mSkill->HitGround();
  if (mPower) mPower->HitGroundFX();
}

void CController::OffShadow() {
  if (fxShadowAndMovement) fxShadowAndMovement->OffShadow();
}

void CController::FXMovement(std::int32_t direction) {
  if (fxShadowAndMovement) fxShadowAndMovement->FXMovement(direction);
}

void CController::OffFX() {
  if (fxShadowAndMovement) fxShadowAndMovement->OffFX();
}

void CController::OnPower(bool status, const Arena* arena, Character& mChar) {
  if (!mPower) return;
  if (mPower->ki_fx) mPower->ki_fx->setActive(status);
  // Turning off reaches KiPowerFX wherever the fighter is, so a ground aura lit before take-off
  // still goes out. Turning on in the air, or with a null arena, affects only ki_fx.
  if (!status || (arena && arena->CheckGround(mChar.transform()))) mPower->KiPowerFX(status);
}

void CController::HittedByAttack(std::int32_t index) {
  if (mSkill) mSkill->HittedByAttack(index);
}

void CController::KiChargeForVesk() {
  if (mSkill) mSkill->KiChargeForVesk();
}

}  // namespace tempest
