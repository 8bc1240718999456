#include "match/CameraController.h"

#include "platform/tween/Tween.h"

namespace tempest {

CameraController* CSingleTons::sCameraController() { return CameraController::Instance(); }

namespace {
Routine LookEnemyFor(Ref<CameraController> camera, double seconds) {
  if (camera) camera->isLookEnemy = true;
  co_await WaitForSeconds(seconds);
  if (camera) camera->isLookEnemy = false;
}
}  // namespace

void CameraController::ShowCamEnemy() { startCoroutine(LookEnemyFor(this, kLookEnemyTime)); }

void CameraController::ShakeCamera() { ShakeCameraPosition(gameObject()); }

void ShakeCameraPosition(GameObject& camera) {
  shakePosition(camera.transform(), 0.5,
                ShakeSettings{.strength = 1.0f, .vibrato = 10, .randomness = 90.0f, .snapping = false, .fadeOut = true});
}

}  // namespace tempest
