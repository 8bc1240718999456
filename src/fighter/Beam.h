// The beam of an ultimate. The template is an inactive child of the fighter; each
// ultimate releases a free-standing copy, whose head travels along its own -x axis
// (the fighter's facing) at `speed` units per second from the step it is shown.
//
// A beam ends by OnComplete, which frees its owner's ultimate (isUltimate) and
// destroys the copy; the head's BeamCollision ends it 3 s after release when it
// touches nothing. Contacts with fighters and the other beam, the clash and the
// drawn line are completed by a later issue.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class Beam : public ComponentOf<Beam, CSingleTons> {
 public:
  Ref<GameObject> character;  // the owning fighter's root
  Ref<GameObject> head;
  Ref<GameObject> midle;
  Ref<GameObject> end;
  float delta = 5.0f;
  float deltaX = 1.0f;
  float speed = 100.0f;  // units per second; negative moves the head back

  // A copy becoming active: speed += 20, parts hidden until DoAction.
  void OnEnable() override;
  void FixedUpdate() override;

  void DoAction();
  void OnComplete();

  static constexpr float kReleaseBoost = 20.0f;
};

// On the beam's head.
class BeamCollision : public ComponentOf<BeamCollision, CSingleTons> {
 public:
  Ref<GameObject> character;  // the owning fighter's root
  Ref<Beam> mBeam;
  bool isHiting = false;
  Ref<GameObject> effectExplosionPre;
  Ref<GameObject> effect;
  bool isPushing = false;

  // Starts the 3 s lifetime.
  void Start() override;

  static constexpr double kLifetime = 3.0;

 private:
  RoutineHandle lifetime_;
};

}  // namespace tempest
