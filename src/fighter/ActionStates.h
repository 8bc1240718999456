// The fighter animator's state behaviours: what happens when a state of the fighter
// animator is entered, updated and left. Each finds its fighter (the Character on
// the root above the animator's object) the first time it is called.
//
//   AttackState       attack chain: sound, lunge, hit box on; the third locks attacks
//   FlashComboState   flash-combo strike: as an attack, then the final blow on exit
//   KiBlast           blast throw, right hand (queues the left) or left hand
//   BlockState        block: sound; attacks, charge and blasts parameters off
//   HittedState       hit reaction; cancels attack, charge and ultimate
//   StunnedState      stun: effect shown while the state plays
//   PowerEffectState  charging: Ki each frame
//   UltimateState     ultimate charge: sound, release queued
//   EndUltimateState  ultimate release: the beam
//   DieState, FlyingState, SingleState  nothing besides finding the fighter
//
// Register them (RegisterActionStates) before loading the fighter controller.
#pragma once

#include <cstdint>

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Object.h"

namespace tempest {

class Character;

class CharacterState : public StateMachineBehaviour {
 public:
  Ref<Character> character;
  // The fighter owning `animator`, cached; nullptr when there is none.
  Character* FindCharacter(Animator& animator);
};

class AttackState : public CharacterState {
 public:
  int index = 0;
  bool isKick = false;
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

class FlashComboState : public CharacterState {
 public:
  int index = 0;
  bool isKick = false;
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
  static constexpr std::int32_t kFinalBlowDamage = 50;
  static constexpr std::int32_t kFinalBlowIndex = 2;
};

class KiBlast : public CharacterState {
 public:
  bool isLeft = false;
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

class BlockState : public CharacterState {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

class HittedState : public CharacterState {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

class StunnedState : public CharacterState {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

class PowerEffectState : public CharacterState {
 public:
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
};

class UltimateState : public CharacterState {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

class EndUltimateState : public CharacterState {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

class DieState : public CharacterState {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

class FlyingState : public CharacterState {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

class SingleState : public StateMachineBehaviour {};

class BehaviourRegistry;
// Registers every class above under its own name, with its fields.
void RegisterActionStates(BehaviourRegistry& registry);

}  // namespace tempest
