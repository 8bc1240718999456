// A fighter's Ki blasts and one-shot sounds (attacks, hits, block, landing, blast,
// ultimate).
//
// Sounds play once each on the fighter's "-audio-other" sound object; until the
// audio module plays the clips, each play is counted by clip name (playCount).
// Blast templates are hidden children of the fighter at its hands; a blast is a
// shown copy of one of them, left in the world. The blasts' flight and hits are
// completed by a later issue; until then a template may be missing and only the Ki
// is paid.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/CSingleTons.h"

namespace tempest {

class Character;
class Transform;

class Skill : public ComponentOf<Skill, CSingleTons> {
 public:
  // --- fields in declaration order ---
  Ref<GameObject> ki_blast_left;   // blast templates (hidden children)
  Ref<GameObject> ki_blast_right;
  Ref<Character> character;        // found at start
  Ref<GameObject> ausOther;        // the sound object (made at start)
  std::string skillClip = "blast";
  std::string ultimateClip = "ultimate";
  std::string attack1Clip = "attack1";
  std::string attack2Clip = "attack2";
  std::string attack3Clip = "attack3";
  std::string hitGroundClip = "land";
  std::string hittedByBlastClip = "hit_by_blast";
  std::string chargeKiClip = "charge_ultimate";
  std::string blockClip = "block";
  std::string blockHitClip = "block_hit";
  std::vector<std::string> hitClips{"hit1", "hit2", "hit3"};

  void Start() override;

  // Throw a blast with `pointer`'s rotation (the fighter's root), if UseBlast().
  void KiBlastLeft(const Transform& pointer);
  void KiBlastRight(const Transform& pointer);
  // Pays 10 Ki and plays the blast sound; false (and nothing else) below 10 Ki.
  bool UseBlast();

  void Attack(std::int32_t index);
  void UltimateSound();
  void HitGround();
  void HittedByAttack(std::int32_t index);
  void KiChargeForVesk();
  void BlockAction();
  void BlockHit();
  void HittedBySkill();

  // Times `clip` was played by this fighter.
  std::int32_t playCount(const std::string& clip) const;
  // The blasts this fighter has thrown that are still alive.
  const std::vector<Ref<GameObject>>& thrownBlasts() const { return thrown_; }

 private:
  void Play(const std::string& clip);
  void Throw(const Ref<GameObject>& templ, const Transform& pointer);

  std::map<std::string, std::int32_t, std::less<>> plays_;
  std::vector<Ref<GameObject>> thrown_;
};

}  // namespace tempest
