#include "match/CameraController.h"

#include <algorithm>

#include "fighter/Character.h"
#include "match/CGame.h"
#include "platform/core/StateWriter.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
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

void CameraController::Start() {
  mCam = gameObject().getComponent<Camera>();
  limitOrthographicSize = {35.0f, 45.0f};
  limitCameraX = {-65.0f, 65.0f};
  limitCameraY = {-95.0f, -15.0f};
}

float CameraController::Size() const { return mCam ? mCam->orthographicSize : size_; }

float CameraController::GetDeltalSizeCam() const { return Size() - limitOrthographicSize[0]; }

void CameraController::GetSize() {
  CGame* game = sGame();
  if (!game || !game->myCharacter) return;
  const float d = game->GetDistanceToEnemy(game->myCharacter->transform());
  size_ = std::clamp(d, limitOrthographicSize[0], limitOrthographicSize[1]);
  if (mCam) mCam->orthographicSize = size_;
}

void CameraController::LookCharacter(GameObject& target) {
  CGame* game = sGame();
  if (!game) return;
  Transform& t = transform();
  const float d = game->GetDistanceToEnemy(target.transform());
  Vec3 aim;
  if (d * 0.5f >= kFarApart) aim = target.transform().position();
  else aim = isLookPushUltimate ? game->GetPositionBeamToEnemy() : game->GetPositionToEnemy();
  Vec3 p = lerp(t.position(), aim, smoothTime * static_cast<float>(Time::deltaTime()));
  const float delta = GetDeltalSizeCam();
  p.x = std::clamp(p.x, limitCameraX[0] + ratioX * delta, std::max(limitCameraX[0] + ratioX * delta, limitCameraX[1] - ratioX * delta));
  p.y = std::clamp(p.y, limitCameraY[0] + delta, std::max(limitCameraY[0] + delta, limitCameraY[1] - delta));
  p.z = distanceCamToCharacter;
  t.setPosition(p);
}

void CameraController::Update() {
  GetSize();
  GameObject* target = isLookPushUltimate ? beamPush.get() : isLookEnemy ? enemyCharacter.get() : myCharacter.get();
  if (target) LookCharacter(*target);
}

void CameraController::SetFocusBeam(GameObject* beam) { beamPush = beam; }

void CameraController::CameraFollowPush(bool status) { isLookPushUltimate = status; }

void CameraController::ShowCamEnemy() { startCoroutine(LookEnemyFor(this, kLookEnemyTime)); }

void CameraController::ShakeCamera() {
  ++shakes;
  ShakeCameraPosition(gameObject());
}

void ShakeCameraPosition(GameObject& camera) {
  shakePosition(camera.transform(), 0.5,
                ShakeSettings{.strength = 1.0f, .vibrato = 10, .randomness = 90.0f, .snapping = false, .fadeOut = true});
}

void CameraController::describe(StateWriter& out) const {
  out.writeNumber("orthographicSize", Size());
  out.writeText("follows", isLookPushUltimate ? "beam" : isLookEnemy ? "enemy" : "player");
  out.writeInt("shakes", shakes);
}

}  // namespace tempest
