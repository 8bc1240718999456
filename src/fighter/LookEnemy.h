// Turns a fighter toward its enemy every frame.
//
// A fighter's model faces its local -x axis: turned 0 about the vertical axis it
// faces the world's -x (left), turned 180 it faces +x (right). Every frame, while
// the fight is not over, the fighter turns to Y = 180 when the enemy is to its right
// (0 when it is to the left or straight above or below) and is either upright,
// Euler (0, Y, 0), or tilted, (0, Y, tilt), where tilt is the enemy's elevation as
// the look-at rotation's x angle (platform/math lookPitch; positive downward). Tilted,
// the fighter's facing axis, and so its blasts and beams, point straight at the
// enemy.
//
//   * in the air: tilted;
//   * on the ground: upright, except
//       - during an ultimate: tilted until the ultimate ends (isResetTransUlti);
//       - firing blasts: tilted for kSkillTiltTime from the first blast frame, then
//         upright (isResetTranSkill, mCoroutine); still firing, it tilts again on
//         the next frame and another kSkillTiltTime begins.
// While tilted the movement streak is hidden. isGround records the ground check of
// this frame for the match.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class Character;

class LookEnemy : public ComponentOf<LookEnemy, CSingleTons> {
 public:
  Ref<GameObject> target;      // the enemy fighter's root; looked up again once none
  Ref<Character> mCharacter;   // found at start
  bool isGround = false;
  bool isResetTransUlti = false;
  bool isResetTranSkill = false;
  RoutineHandle mCoroutine;    // the pending return upright after a blast

  void Start() override;
  void Update() override;

  static constexpr double kSkillTiltTime = 0.5;

 private:
  void Face(float y, float tilt);
};

}  // namespace tempest
