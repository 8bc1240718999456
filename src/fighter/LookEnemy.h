// Turns a fighter toward its enemy. This is the part the fighter and the match read:
// its fields (the enemy target, whether the fighter was on the ground at the last
// check, the tilt flags). The per-frame facing and tilting are completed by a later
// issue; until then a fighter keeps the facing it was spawned with.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class Character;

class LookEnemy : public ComponentOf<LookEnemy, CSingleTons> {
 public:
  Ref<GameObject> target;      // the enemy fighter's root
  Ref<Character> mCharacter;   // found at start
  bool isGround = false;
  bool isResetTransUlti = false;
  bool isResetTranSkill = false;
  RoutineHandle mCoroutine;

  void Start() override;
};

}  // namespace tempest
