// The action-state record of one fighter and the per-frame step that turns it into
// the fighter animator's parameters.
//
// The flags are set by the control operations and damage of Character, and cleared
// here, by the animator's state behaviours (ActionStates.h) and by the beam. Each
// frame UpdateState settles conflicts between them in a fixed order (death and
// revival, game over, ultimate, block, charge, attack, blasts, hit, stun, movement)
// and writes the result into the animator. A revival happens at most once per match
// (isDead); the result dialogs read isDead to offer no second one.
#pragma once

#include <cstdint>

namespace tempest {

class Animator;
class Character;
class Arena;

class AnimationController {
 public:
  bool isAttacking = false;   // attack input held (0.2 s per press)
  bool isBlocking = false;
  std::int32_t flying = 0;    // minus the move direction; 0 when not moving sideways
  bool isPower = false;       // charging Ki
  bool isSkill = false;       // firing Ki blasts
  bool isUltimate = false;    // from the ultimate request to the end of its beam
  bool isHitted = false;      // a hit reaction is due
  bool isStunned = false;
  bool isDie = false;
  bool isDead = false;        // revived once already in this match
  bool isFlashCombo = false;
  bool isRevive = false;      // a revival is requested

  // Once per frame from the fighter. `animator` may be null (a template without
  // one): the flags are still settled.
  void UpdateState(Animator* animator, Character& character, const Arena& arena);

  // Every frame while the fight is over: everything but death and the attack flag.
  static void GameOverReset(Animator& animator);
  // Once, when the fighter is revived.
  static void RevivalReset(Animator& animator);
};

}  // namespace tempest
