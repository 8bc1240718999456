// A Ki blast: a free-standing copy of one of the fighter's blast templates (a
// trigger collider tagged "KI_BLAST"), thrown by Skill with the fighter's rotation.
//
// Flight. Every physics step the blast moves along its own -x axis (the thrower's
// facing and tilt) by kSpeed × step. It lives until it explodes or for kLifetime.
// When it starts it leaves a copy of the muzzle-flash template where it appeared,
// unturned, removed after kMuzzleTime.
//
// Contacts (the first touch of another collider):
//   * the thrower's own root: ignored;
//   * a fighter's root (tag "character"): it explodes and sends that object
//     "DamageBySkill" with the thrower's KiBlastDmg (the fighter applies block and
//     knock-back);
//   * another blast ("KI_BLAST") or a beam's head ("KI_BEAM"): it explodes. Two
//     blasts that meet both explode; a beam is not affected;
//   * anything else: it flies on.
// Exploding detaches the impact effect `goFX` (so it stays in the world), shows it
// for kImpactTime and destroys the blast. A blast explodes at most once.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class Character;
class Collider2D;

class KiBlastController : public ComponentOf<KiBlastController, CSingleTons> {
 public:
  Ref<Character> character;        // the thrower (scene data of the template)
  Ref<GameObject> goFX;            // the impact effect, a hidden child (scene data)
  Ref<GameObject> effectMuzzlePre;  // muzzle-flash template (scene data)
  Ref<GameObject> effectMuzzle;    // this blast's muzzle-flash copy

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // Leaves the impact behind and destroys the blast.
  void Explode();
  bool exploded() const { return exploded_; }

  static constexpr float kSpeed = 150.0f;      // units per second
  static constexpr double kLifetime = 10.0;    // seconds
  static constexpr double kMuzzleTime = 1.0;
  static constexpr double kImpactTime = 0.2;

 private:
  RoutineHandle lifetime_;
  bool exploded_ = false;
};

}  // namespace tempest
