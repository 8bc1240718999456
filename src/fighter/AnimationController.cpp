#include "fighter/AnimationController.h"

#include "fighter/Arena.h"
#include "fighter/Character.h"
#include "foundation/AnimationKeys.h"
#include "platform/animation/Animator.h"

namespace tempest {

namespace K = AnimationKeys;

void AnimationController::GameOverReset(Animator& animator) {
  for (const char* name : {K::block, K::flash_combo, K::hitted, K::isFirstAttack, K::isSecondAttack,
                           K::isThirdAttack, K::ki_left, K::ki_right, K::power, K::single_skill, K::stuned,
                           K::ultimate})
    animator.setBool(name, false);
  animator.setInteger(K::flying, 0);
}

void AnimationController::RevivalReset(Animator& animator) {
  for (const char* name : {K::block, K::dead, K::die, K::flash_combo, K::hitted, K::isFirstAttack,
                           K::isSecondAttack, K::isThirdAttack, K::ki_left, K::ki_right, K::power,
                           K::single_skill, K::stuned, K::ultimate})
    animator.setBool(name, false);
  animator.setInteger(K::flying, 0);
}

void AnimationController::UpdateState(Animator* animator, Character& character, const Arena& arena) {
  auto set = [animator](const char* name, bool value) {
    if (animator) animator->setBool(name, value);
  };

  // 1. Death and revival (at most one revival per match).
  if (isDie) set(K::die, true);
  if (isRevive && !isDead) {
    isAttacking = isBlocking = isFlashCombo = isRevive = isDie = isStunned = false;
    isPower = isSkill = isUltimate = isHitted = false;
    flying = 0;
    isDead = true;
    if (animator) RevivalReset(*animator);
  }

  // 2. A fight that is over only keeps the death animation.
  if (arena.IsGameOver()) {
    if (animator) GameOverReset(*animator);
    return;
  }

  // 3-4. An ultimate runs alone; a hit or stun cancels it.
  if (isHitted || isStunned) {
    isUltimate = false;
  } else if (isUltimate) {
    set(K::ultimate, true);
  } else {
    set(K::ultimate, false);
    set(K::end_ultimate, false);
  }
  if (isUltimate) return;

  // 5. Block wins over attack, charge, blasts and the flash combo.
  if (isBlocking) isAttacking = isPower = isSkill = isUltimate = isFlashCombo = false;
  set(K::block, isBlocking);

  // 6. Charge.
  if (isHitted || isStunned || isBlocking) {
    isPower = false;
    character.OnPowerEffect(false);
  } else {
    set(K::power, isPower);
  }

  // 7.
  if (isBlocking) return;

  // 8. Attack.
  if (isHitted || isStunned) isAttacking = false;
  else set(K::isAttacking, isAttacking);

  // 9. Ki blasts need 10 Ki.
  if (isHitted || isStunned || character.Ki() <= 9) {
    isSkill = false;
    set(K::ki_right, false);
    set(K::ki_left, false);
  } else if (isSkill) {
    isPower = false;
    set(K::ki_right, true);
  } else {
    set(K::ki_right, false);
    set(K::ki_left, false);
  }

  // 10. Hit.
  if (isHitted) {
    flying = 0;
    character.controller.OffFX();
    set(K::hitted, true);
  }

  // 11. Stun (a dying fighter keeps its last value).
  if (!isDie) {
    if (isStunned) {
      flying = 0;
      character.controller.OffFX();
    }
    set(K::stuned, isStunned);
  }

  // 12. Movement.
  if (animator) animator->setInteger(K::flying, flying);
}

}  // namespace tempest
