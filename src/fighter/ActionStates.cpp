/*
 * Ties a fighter's flags, hit boxes and effects to the states its animator plays. Hooks find the
 * fighter through FindCharacter, and do nothing more when there is none. Enter hooks mostly drop
 * parameters and start the action on the Character; exit hooks end what may last only as long as
 * the state. Several hooks clear an animator parameter together with its AnimationController flag,
 * because UpdateState writes flags into parameters and would raise the parameter again from a flag
 * left set.
 */
#include "fighter/ActionStates.h"

#include "fighter/Character.h"
#include "fighter/Skill.h"
#include "foundation/AnimationKeys.h"
#include "platform/animation/Animator.h"

namespace tempest {

namespace K = AnimationKeys;

// Climbs to the topmost parent and looks for the Character on that object only. A failed search is
// not remembered, so the next call climbs again.
Character* CharacterState::FindCharacter(Animator& animator) {
  if (!character) {
    GameObject* root = &animator.gameObject();
    while (root->parent()) root = root->parent();
    character = root->getComponent<Character>();
  }
  return character.get();
}

namespace {
float lungeDamage(const Character& c, bool isKick) {
  return static_cast<float>(isKick ? c.information.KickDmg : c.information.HandDmg);
}
}  // namespace

void AttackState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  Character* c = FindCharacter(animator);
  if (!c) return;
  animator.setBool(K::single_skill, false);
  animator.setBool(K::power, false);
  animator.setInteger(K::flying, 0);
  c->OnChargeMobile(false);
  if (c->controller.mSkill) c->controller.mSkill->Attack(index);
  c->OnAttack(index, lungeDamage(*c, isKick));
  c->OnEnableCollision(true, index);
  // Index 2 ends the chain. Both the parameter and the flag are cleared, since UpdateState copies
  // the flag into the parameter; the lock then starts from kKickLockTime. Other indices leave
  // isAttacking as it is.
  if (index == 2) {
    animator.setBool(K::isAttacking, false);
    c->animationController.isAttacking = false;
    c->isKicking = true;
    c->timeRemaining = Character::kKickLockTime;
  }
}

// Switches off the hit box of the same index that OnStateEnter switched on; without this it would
// stay on after the strike.
void AttackState::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
  if (Character* c = FindCharacter(animator)) c->OnEnableCollision(false, index);
}

void FlashComboState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  Character* c = FindCharacter(animator);
  if (!c) return;
  if (c->controller.mSkill) c->controller.mSkill->Attack(index);
  c->OnAttack(index, lungeDamage(*c, isKick));
  c->OnEnableCollision(true, index);
  // Only the parameter is dropped here; the isFlashCombo flag stays set until OnStateExit.
  animator.setBool(K::flash_combo, false);
}

void FlashComboState::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
  Character* c = FindCharacter(animator);
  if (!c) return;
  c->OnEnableCollision(false, index);
  c->animationController.isFlashCombo = false;
  // The final blow uses its own fixed values, 50 damage and index 2, not this state's index or
  // lungeDamage.
  c->DamageHitToEnemy(HitInfo{kFinalBlowDamage, kFinalBlowIndex});
}

void KiBlast::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  Character* c = FindCharacter(animator);
  if (!c) return;
  if (isLeft) {
    c->KiBlastLeft();
  } else {
    // UpdateState sets only ki_right for a blast, so the left throw is requested here. UpdateState
    // takes ki_left back once isSkill ends or Ki falls to 9 or less.
    animator.setBool(K::ki_left, true);
    c->KiBlastRight();
  }
}

void BlockState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  Character* c = FindCharacter(animator);
  if (!c) return;
  animator.setBool(K::block, true);
  animator.setBool(K::isAttacking, true);
  animator.setBool(K::single_skill, false);
  animator.setBool(K::power, false);
  if (c->controller.mSkill) c->controller.mSkill->BlockAction();
}

// Does no more than fill the cached fighter. The block parameter is not dropped here, because
// UpdateState writes it from isBlocking.
void BlockState::OnStateExit(Animator& animator, const AnimatorStateInfo&) { FindCharacter(animator); }

// isHitted stays set until OnStateExit, and meanwhile UpdateState holds off attack, charge, blasts
// and the ultimate.
void HittedState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  Character* c = FindCharacter(animator);
  if (!c) return;
  animator.setBool(K::hitted, false);
  AnimationController& ac = c->animationController;
  ac.isAttacking = ac.isPower = ac.isUltimate = false;
  // UpdateState writes neither of the two ultimate parameters while isHitted or isStunned is set,
  // so a cancelled ultimate has to be taken out of the animator here.
  animator.setBool(K::ultimate, false);
  animator.setBool(K::end_ultimate, false);
}

void HittedState::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
  if (Character* c = FindCharacter(animator)) c->animationController.isHitted = false;
}

// Cancels more than a hit does: blasts and sideways movement end too. isStunned stays set until
// OnStateExit, which also ends the effect started here.
void StunnedState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  Character* c = FindCharacter(animator);
  if (!c) return;
  c->StunnedFX(true);
  for (const char* name : {K::stuned, K::hitted, K::ultimate, K::end_ultimate, K::power}) animator.setBool(name, false);
  animator.setInteger(K::flying, 0);
  AnimationController& ac = c->animationController;
  ac.isAttacking = ac.isPower = ac.isUltimate = ac.isSkill = false;
}

void StunnedState::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
  Character* c = FindCharacter(animator);
  if (!c) return;
  c->StunnedFX(false);
  c->animationController.isStunned = false;
}

// Charging needs no exit hook: the gain comes from these updates alone and stops when the state is
// left.
void PowerEffectState::OnStateUpdate(Animator& animator, const AnimatorStateInfo&) {
  if (Character* c = FindCharacter(animator)) c->controller.IncreasePower();
}

void UltimateState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  Character* c = FindCharacter(animator);
  if (!c) return;
  c->controller.KiChargeForVesk();
  // UpdateState returns before its charge step while isUltimate is set, so nothing there would
  // lower the power parameter during the ultimate.
  c->animationController.isPower = false;
  animator.setBool(K::power, false);
  animator.setBool(K::end_ultimate, true);
}

// Both parameters are dropped before the release. isUltimate is left set, and Beam::OnComplete
// clears it when the beam ends.
void EndUltimateState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
  Character* c = FindCharacter(animator);
  if (!c) return;
  animator.setBool(K::ultimate, false);
  animator.setBool(K::end_ultimate, false);
  c->DoUltimate();
}

void DieState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) { FindCharacter(animator); }
void FlyingState::OnStateEnter(Animator& animator, const AnimatorStateInfo&) { FindCharacter(animator); }

// The strings are the names under which behaviours and their fields are registered, so renaming a
// class or member here does not rename them.
void RegisterActionStates(BehaviourRegistry& registry) {
  registry.add<AttackState>("AttackState").field("index", &AttackState::index).field("isKick", &AttackState::isKick);
  registry.add<FlashComboState>("FlashComboState")
      .field("index", &FlashComboState::index)
      .field("isKick", &FlashComboState::isKick);
  registry.add<KiBlast>("KiBlast").field("isLeft", &KiBlast::isLeft);
  registry.add<BlockState>("BlockState");
  registry.add<HittedState>("HittedState");
  registry.add<StunnedState>("StunnedState");
  registry.add<PowerEffectState>("PowerEffectState");
  registry.add<UltimateState>("UltimateState");
  registry.add<EndUltimateState>("EndUltimateState");
  registry.add<DieState>("DieState");
  registry.add<FlyingState>("FlyingState");
  registry.add<SingleState>("SingleState");
}

}  // namespace tempest
