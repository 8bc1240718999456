// The beam of an ultimate. The template is an inactive child of the fighter; each
// ultimate releases a free-standing copy (Character::DoUltimate), whose `head`
// travels along its own -x axis (the fighter's facing and tilt) while `end` stays
// where the beam was released.
//
// Speed. A copy adds kReleaseBoost to the template's speed when it becomes active,
// so a beam released from the inactive template of a fighter starts at 120. During
// a clash the HUD's push contest changes it in steps of 1 (Character::
// SpeedingUltimate); a negative speed moves the head back toward the owner.
//
// Every physics step while the head is shown: the head moves by speed × step, then
// `line` is redrawn from kDelta in front of `end` to kDelta + deltaX behind the head.
//
// OnComplete ends a beam: its owner's ultimate is over (isUltimate cleared) and the
// copy is destroyed. The head's BeamCollision calls it (3 s without contact, 0.5 s
// after first touching the enemy, or pushed back into its owner in a clash).
#pragma once

#include "fighter/BeamCollision.h"
#include "fighter/LineRenderer.h"
#include "foundation/CSingleTons.h"

namespace tempest {

class Beam : public ComponentOf<Beam, CSingleTons> {
 public:
  Ref<GameObject> character;  // the owning fighter's root (scene data)
  Ref<GameObject> head;       // the front, which moves (carries BeamCollision)
  Ref<GameObject> midle;
  Ref<GameObject> end;        // the rear, which stays where the beam was released
  Ref<LineRenderer> line;     // the drawn body
  float delta = 5.0f;         // inset of the drawn segment at both ends
  float deltaX = 1.0f;        // extra inset at the head end
  float speed = 100.0f;       // units per second along the beam; negative: back toward the owner

  // A copy becoming active: speed += 20; head, middle and end hidden until DoAction.
  void OnEnable() override;
  void FixedUpdate() override;
  void describe(StateWriter& out) const override;

  // Release: shows head, middle and end.
  void DoAction();
  // Ends the beam: frees its owner's ultimate and destroys the copy. A beam that is
  // no longer its owner's current one (a hit cancelled that ultimate and another
  // has been released since) leaves the owner's new ultimate alone.
  void OnComplete();
  // Point 0 = end − end's right × delta, point 1 = head + head's right × (delta + deltaX).
  void RedrawLine();

  static constexpr float kReleaseBoost = 20.0f;
};

}  // namespace tempest
