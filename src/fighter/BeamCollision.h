// The contacts of a beam's head (a trigger collider tagged "KI_BEAM").
//
// Lifetime. From its release a beam has kLifetime to touch something; when it runs
// out the beam ends (Beam::OnComplete), which frees its owner.
//
// Contacts, for anything but the owner's own root:
//   * a fighter ("character"), the first time: the lifetime restarts at kHitLifetime,
//     damage flows every frame (isHiting) and a copy of the explosion template shows
//     at the enemy fighter for kExplosionTime;
//   * otherwise the enemy's beam head ("KI_BEAM"): the clash. The lifetime stops, the
//     beam stops (speed 0), the HUD opens its push contest (FighterHud::OnPush) and
//     isPushing is set. Both heads do this. A copy of the clash template (sparks)
//     stays at the point between the two heads while they push.
// The owner's own root, touched while pushing: this beam was pushed back into its
// owner and has lost. It ends, the HUD closes the contest (OnPushComplete, which sets
// the other beam back to speed 100) and the other beam gets a fresh kLifetime to
// reach its target.
// Any contact ending clears isHiting.
//
// While isHiting, the owner's enemy takes DamageBySkill(KiBlastDmg) kDamageTicksPerSecond
// times per second of scaled game time, counted from the first contact: 10 each (13
// with the damage booster), with knock-back and a counted hit each. At 60 frames per
// second that is once a frame, the first frame of contact included; a paused game
// (time scale 0) deals nothing, and a faster screen deals no more per second.
//
// A clash whose other beam disappears without being pushed back (its fighter was
// replaced, say) is closed the same way, so neither the HUD nor this beam's owner is
// left waiting.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class Beam;
class Character;
class Collider2D;

class BeamCollision : public ComponentOf<BeamCollision, CSingleTons> {
 public:
  Ref<Character> character;            // the owning fighter (scene data)
  Ref<Beam> mBeam;                     // the beam this head belongs to (scene data)
  bool isHiting = false;               // touching a fighter: damage every frame
  Ref<GameObject> effectExplosionPre;  // explosion template, shown at the first contact with the enemy
  Ref<GameObject> effect;              // the explosion copy
  bool isPushing = false;              // in a clash with the enemy's beam
  Ref<GameObject> effectClashPre;      // sparks template for a clash (scene data)
  Ref<BeamCollision> clashWith;        // the other head while pushing

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void describe(StateWriter& out) const override;

  // Restarts the lifetime: the beam ends after `seconds` unless stopped first.
  void StartLifetime(double seconds);
  void StopLifetime();

  static constexpr double kLifetime = 3.0;
  static constexpr double kHitLifetime = 0.5;
  static constexpr double kExplosionTime = 1.0;
  static constexpr double kDamageTicksPerSecond = 60.0;

 private:
  // The clash is over for this head (the other one lost, or vanished).
  void ClashEnded();

  RoutineHandle lifetime_;
  Ref<GameObject> clashPoint_;
  double hitTime_ = 0.0;  // scaled seconds of contact not yet dealt as damage
};

// The clash sparks: kept midway between the two heads while both push; removes
// itself when the clash ends.
class BeamClashPoint : public ComponentOf<BeamClashPoint> {
 public:
  Ref<BeamCollision> a, b;
  void LateUpdate() override;
};

}  // namespace tempest
