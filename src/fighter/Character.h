// One fighter of a match. Both fighters (the player's and the computer's) are copies
// of fighter templates made by the match and run exactly this code; the two are told
// apart by identity, never by fighter id (mirror fights share an id).
//
// Control. Six operations drive the fighter, from the HUD and joystick for the
// player and from the AI for the enemy, through the same gates: OnAttackMobile,
// OnBlockingMobile, OnChargeMobile, OnKiMobile, OnFlashCombo, OnFlyingMobile. The
// fight is live while the match (Arena) has started and is not over.
//
// Damage arrives as the named messages "DamageByHit" (a std::array<int32_t, 2>:
// damage, attack index) from enemy hit boxes and "DamageBySkill" (an int32_t) from
// enemy blasts and beams, and reacts with block, hit, stun, knock-back, hit points
// and Ki for the attacker. Nothing hurts a fighter at or below 0 hit points, once the
// fight is over, while the game is paused, or while its enemy lies beaten (a survival
// enemy waiting to be replaced): blasts and beams still in flight then do nothing.
//
// Frame. Update settles the action flags into the animator (AnimationController);
// FixedUpdate switches the body collider (solid only while stunned), counts down the
// attack hold, and pushes the body by the last stick input. Both hold the fighter
// inside the arena in every state (stunned, before and after the fight), FixedUpdate
// for the physics and Update for what is drawn after it. Positions are arena
// units, times seconds of scaled game time; every delay is a routine on this
// component, so StopALL and a paused game hold them.
//
// Without a match object (a fighter displayed in a menu) nothing here acts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/CSingleTons.h"
#include "fighter/AnimationController.h"
#include "fighter/CController.h"
#include "fighter/Information.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"

namespace tempest {

class Animator;
class Beam;
class Camera;
class CapsuleCollider2D;
class LookEnemy;
class Arena;

// [damage, attack index] of a melee hit.
using HitInfo = std::array<std::int32_t, 2>;

class Character : public ComponentOf<Character, CSingleTons> {
 public:
  using EAction = tempest::EAction;

  // --- scene data and state, in declaration order ---
  CharacterIDs mID = CharacterIDs::noname;
  Information information;
  Ref<Animator> mAnimator;
  CController controller;                  // created at start
  AnimationController animationController;  // created at start
  Ref<Beam> mBeam;                          // the ultimate's beam template (an inactive child)
  ForceMode2D forceMode = ForceMode2D::force;
  Ref<Rigidbody2D> mRig;
  Ref<CapsuleCollider2D> mCollider;         // found at start
  float force = 10.0f;                      // 500 once started
  float pressTime = 0.2f;                   // seconds one attack press holds the attack flag
  float timeRemaining = 0.0f;               // attack hold and kick lock countdown, seconds
  bool isKicking = false;                   // attack presses locked after the third attack
  bool grounded = false;
  float hitpoint = 100.0f;                  // information.Hitpoint once started
  std::vector<Ref<GameObject>> poiters;     // hit boxes by attack index 0, 1, 2
  Ref<GameObject> objHitted;                // hit-spark template
  Ref<GameObject> objStunedFX;
  Ref<GameObject> objBlockEffect;           // block-spark template
  Ref<GameObject> objBeamCamera;            // the ultimate close-up, hidden normally
  Ref<Camera> mCamUlti;                     // the close-up's camera, on objBeamCamera
  Ref<Beam> mBeamObj;                       // the live beam of the current ultimate
  Ref<LookEnemy> mLookEnemy;                // found at start
  RoutineHandle a;                          // the pending charge-aura routine
  float horizontal = 0.0f;                  // last stick input × 1.5
  float vertical = 0.0f;

  Character() = default;
  Character(const Character& other) = default;

  // --- control ---
  void OnAttackMobile(bool status);
  void OnBlockingMobile(bool status);
  void OnChargeMobile(bool status);
  void OnKiMobile(bool status);
  void OnFlashCombo(bool status);
  // Stick deflections in -1..1.
  void OnFlyingMobile(float h, float v);

  // --- damage ---
  void DamageByHit(const HitInfo& infos);
  void DamageBySkill(std::int32_t damage);
  // Delivers `infos` to this fighter's enemy (the flash combo's final blow).
  void DamageHitToEnemy(const HitInfo& infos);
  // Whether damage reaches this fighter now (see the header comment).
  bool CanBeHurt() const;
  // Lost its fight and not being revived.
  bool IsBeaten() const;

  // --- match and HUD ---
  void Ready();
  void Die();
  void Revive();
  // Stops this fighter's routines and every tween of the game. A flash-combo dash
  // or an ultimate close-up cut short this way is ended as well: the flash combo is
  // dropped (attacks would stay locked) and the close-up camera hidden.
  void StopALL();
  Vec3 GetPosition() const;
  void SpeedingUltimate(float value);

  // --- discrete moves (no fight path calls them) ---
  // Impulses of `force` along the local up axis, its negation, s × the local right
  // axis and its negation, with s = GetDirection().
  void MoveUp();
  void MoveDown();
  void MoveRight();
  void MoveLeft();
  // +1 right of the arena's centre line, -1 left of it, 0 exactly on it.
  float GetDirection() const;

  // --- animation states ---
  void OnAttack(std::int32_t index, float damage);
  void OnEnableCollision(bool status, std::int32_t index);
  void KiBlastLeft();
  void KiBlastRight();
  void DoUltimate();
  void StunnedFX(bool status);
  void DoFlashCombo();

  // --- the fighter's own steps (public for the state behaviours and tests) ---
  void OnPowerEffect(bool status);
  void ShowCameraUltimate();
  void UpdateHitpoint(std::int32_t damage);
  // Impulse dir × (unit vector toward the enemy) × 10 × magnitude on `character`.
  void ForceTo(Character& character, float magnitude, int dir);
  void Movement(float h, float v);
  // The arena's ClampCharacter on this fighter; a body stopped at a limit loses its
  // velocity across that limit.
  void HoldInArena();
  void PlayAction(EAction action, std::int32_t moveDirection, std::int32_t flyingDirection = 0);

  // The Ki value, or 0 without a Ki component.
  std::int32_t Ki() const;
  // gameStarted and not isGameOver.
  static bool IsLive(const Arena* game);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // The ultimate close-up: its camera zooms from the first size to the second.
  static constexpr float kUltimateCameraStartSize = 25.0f;
  static constexpr float kUltimateCameraEndSize = 15.0f;
  static constexpr double kUltimateCameraTime = 1.0;

  // Seconds the flash-combo dash takes, and how far behind the enemy it ends.
  static constexpr float kFlashComboDashTime = 0.2f;
  static constexpr float kFlashComboBehind = 10.0f;
  // Ki needed for an ultimate or flash combo, and for a blast.
  static constexpr std::int32_t kUltimateKi = 50;
  static constexpr std::int32_t kBlastKi = 10;
  static constexpr float kKickLockTime = 0.6f;

 private:
  void Blast(bool left);
  void ShowCopy(const Ref<GameObject>& templ);
  void EndCloseUp();

  Tween dash_;     // the flash-combo dash while it runs
  Tween closeUp_;  // the ultimate close-up while it runs
};

}  // namespace tempest
