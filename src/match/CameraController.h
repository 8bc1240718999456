// The battle camera (registry accessor sCameraController), on the fight scene's
// camera object.
//
// This is the part the match and the fighters call: the two fighter targets, the
// 2-second turn to a newly arrived survival enemy (ShowCamEnemy) and the position
// shake (ShakeCamera). The per-frame zoom, glide and clamp, the beam-clash follow
// and the camera itself are completed by a later issue.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class CameraController : public SingletonOf<CameraController> {
 public:
  bool isLookEnemy = false;
  bool isLookPushUltimate = false;
  Ref<GameObject> myCharacter;     // the player's fighter
  Ref<GameObject> enemyCharacter;  // the enemy fighter

  // isLookEnemy for 2 s of game time.
  void ShowCamEnemy();
  // A 0.5 s position shake of the camera object: strength 1, vibrato 10,
  // randomness 90, no snapping, fading out.
  void ShakeCamera();

  static constexpr double kLookEnemyTime = 2.0;
};

// The same shake on any object (the end of an ultimate close-up shakes the camera).
void ShakeCameraPosition(GameObject& camera);

}  // namespace tempest
