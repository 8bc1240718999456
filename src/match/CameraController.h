// The battle camera (registry accessor sCameraController), on the fight scene's
// camera object with its orthographic Camera.
//
// Every frame:
//   1. Zoom: the orthographic size (half the visible height) is the distance
//      between the two fighters, clamped to limitOrthographicSize {35, 45}, at once.
//   2. Target: the player's beam head during a clash (isLookPushUltimate), else the
//      enemy fighter for 2 s after a survival enemy arrives (isLookEnemy), else the
//      player's fighter. No target, no move.
//   3. Glide: when the target is 90 or more from the enemy of the player's side the
//      camera aims at the target itself, otherwise at the midpoint of the two
//      fighters (of the player's beam head and the enemy during a clash), and moves
//      a fraction smoothTime × frame time of the way there.
//   4. Clamp: with delta = size − 35 (0 to 10), x stays in [−65 + 1.8 delta,
//      65 − 1.8 delta], y in [−95 + delta, −15 − delta], and z is
//      distanceCamToCharacter. So the view never leaves the arena's camera box.
// ShakeCamera shakes the camera object's position for 0.5 s (strength 1, vibrato
// 10, randomness 90, fading out); the end of an ultimate close-up uses the same shake.
// Waits are on scaled game time: the pause freezes the 2 s enemy view.
#pragma once

#include <array>
#include <cstdint>

#include "fighter/FightCamera.h"
#include "foundation/CSingleTons.h"

namespace tempest {

class Camera;

class CameraController : public SingletonOf<CameraController>, public Implements<FightCamera, CameraController> {
 public:
  Ref<Camera> mCam;                   // the object's own camera, taken at start
  bool isLookEnemy = false;
  bool isLookPushUltimate = false;
  float distanceCamToCharacter = -10.0f;  // scene data: the camera's z
  float ratioX = 1.8f;
  float smoothTime = 0.3f;
  std::array<float, 2> limitOrthographicSize{35.0f, 45.0f};
  std::array<float, 2> limitCameraX{-65.0f, 65.0f};
  std::array<float, 2> limitCameraY{-95.0f, -15.0f};
  Ref<GameObject> myCharacter;        // set by the match
  Ref<GameObject> enemyCharacter;
  Ref<GameObject> beamPush;           // the player's beam head during a clash
  std::int32_t shakes = 0;            // shakes started, for tools and tests

  void Start() override;
  void Update() override;
  void describe(StateWriter& out) const override;

  void SetFocusBeam(GameObject* beam);
  void CameraFollowPush(bool status);
  // isLookEnemy for 2 s of game time.
  void ShowCamEnemy();
  void ShakeCamera() override;

  // The zoom step: the size from the fighters' distance (skipped without a match or
  // a player's fighter).
  void GetSize();
  // The glide toward `target` and the clamp.
  void LookCharacter(GameObject& target);
  // Current size − the smallest size: 0 to 10.
  float GetDeltalSizeCam() const;
  // The orthographic size now (the smallest without a camera).
  float Size() const;

  static constexpr double kLookEnemyTime = 2.0;
  static constexpr float kFarApart = 45.0f;  // half the distance beyond which the camera follows the target alone

 private:
  float size_ = 35.0f;  // kept when there is no camera component
};

// The battle camera's shake on any object (the end of an ultimate close-up).
void ShakeCameraPosition(GameObject& camera);

}  // namespace tempest
