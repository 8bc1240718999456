// The battle camera (registry accessor sCameraController), on the fight scene's
// camera object with its orthographic Camera.
//
// Every frame, after the fighters have moved (LateUpdate: after the physics steps,
// the components' updates, routines and tweens), so the view is never a frame behind:
//   1. Zoom: the orthographic size (half the visible height) is the distance
//      between the two fighters, clamped to limitOrthographicSize {35, 45}, at once;
//      raised, when that is too small, to the size at which both fighters fit the
//      fight window of the screen (ScreenZones.h) at the screen's aspect.
//   2. Target: the player's beam head during a clash (isLookPushUltimate), else the
//      enemy fighter for 2 s after a survival enemy arrives (isLookEnemy), else the
//      player's fighter. No target, no move.
//   3. Glide: when the target is 90 or more from the enemy of the player's side the
//      camera aims at the target itself, otherwise at the midpoint of the two
//      fighters (of the player's beam head and the enemy during a clash), and moves
//      a fraction smoothTime × frame time of the way there.
//   4. Clamp: with delta = size - 35, x stays in [-65 + 1.8 delta, 65 - 1.8 delta],
//      y in [-95 + delta, -15 - delta]: at 16:9 the view keeps inside the world
//      rectangle x in [-127, 127], y in [-130, 20]. At other aspects the x limits move
//      by the difference in half-width, so the view's edges stay where they are at
//      16:9. A view wider than that is centred, one taller rests on its floor (-130).
//      Then the fighters win over the box: the camera
//      moves just as far as it must for both fighters' figures (kFighterExtent
//      around each) to lie inside the fight window, clear of the top bar, the
//      controls and the screen's safe margins. z is distanceCamToCharacter.
// ShakeCamera shakes the camera object's position for 0.5 s (strength 1, vibrato
// 10, randomness 90, fading out); the end of an ultimate close-up uses the same shake.
// The shake runs on a child object ("Shake") whose offset is added to the camera's
// resting position every frame, so the glide and the clamps go on while it shakes;
// the figures' extents include the shake's strength, so a shake never pushes a
// fighter under the HUD.
// Waits are on scaled game time: the pause freezes the 2 s enemy view.
#pragma once

#include <array>
#include <cstdint>

#include "fighter/FightCamera.h"
#include "foundation/CSingleTons.h"
#include "platform/math/Math.h"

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
  void LateUpdate() override;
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
  // Current size − the smallest size: 0 up (10 at the largest size of the distance rule).
  float GetDeltalSizeCam() const;
  // The smallest size at which both fighters fit the fight window; 0 without them.
  float FittingSize() const;
  // The orthographic size now (the smallest without a camera).
  float Size() const;

  static constexpr double kLookEnemyTime = 2.0;
  static constexpr float kFarApart = 45.0f;  // half the distance beyond which the camera follows the target alone
  // The aspect the camera box's x limits are given for.
  static constexpr float kReferenceAspect = 16.0f / 9.0f;
  // A fighter's figure around its position (its feet when standing), for every
  // fighter of the roster in every pose (the flying lean with the body level, kicks,
  // the knocked-down one, capes, wings and held props), plus the shake's strength;
  // a figure never reaches more than belowGround under the ground line.
  struct Extent {
    float halfWidth, below, above, belowGround;
  };
  static constexpr Extent kFighterExtent{25.0f, 10.0f, 26.0f, 4.5f};

 private:
  float size_ = 35.0f;  // kept when there is no camera component
  // The world rectangle holding both fighters' figures; false without both.
  bool FightersBox(Vec2& lo, Vec2& hi) const;
  float Aspect() const;
  // The position without the shake, and placing the camera at `rest` plus the shake.
  Vec3 RestPosition() const;
  void Place(Vec3 rest);
  Ref<GameObject> shake_;       // the shake's object, a child of the camera
  Vec3 shakeShown_{0.0f};       // the shake offset in the camera's position now
};

// The battle camera's shake on any object (the end of an ultimate close-up).
void ShakeCameraPosition(GameObject& camera);

}  // namespace tempest
