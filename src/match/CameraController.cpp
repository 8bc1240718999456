/*
 * Turns the two fighters' positions into an orthographic size and a camera position, once per
 * frame. LateUpdate sets the size first, because the glide, the camera box and the fight window in
 * LookCharacter are all computed from Size(). Positions are worked out free of shake; Place then
 * adds the shake child's offset and remembers it in shakeShown_, so that RestPosition can later
 * subtract exactly what was added.
 */
#include "match/CameraController.h"

#include <algorithm>

#include "fighter/Character.h"
#include "match/CGame.h"
#include "match/ScreenZones.h"
#include "platform/core/Scene.h"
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
  // Moving the camera leaves a child's local position alone, so the shake tween and Place never
  // overwrite each other.
  shake_ = &gameObject().scene().createObject("Shake", &gameObject());
  // These assignments replace whatever the three limit fields held before Start.
  limitOrthographicSize = {35.0f, 45.0f};
  limitCameraX = {-65.0f, 65.0f};
  limitCameraY = {-95.0f, -15.0f};
}

float CameraController::Size() const { return mCam ? mCam->orthographicSize : size_; }

float CameraController::GetDeltalSizeCam() const { return Size() - limitOrthographicSize[0]; }

float CameraController::Aspect() const {
  if (mCam) return mCam->aspect();
  return static_cast<float>(Camera::screenWidth()) / static_cast<float>(std::max(1, Camera::screenHeight()));
}

bool CameraController::FightersBox(Vec2& lo, Vec2& hi) const {
  if (!myCharacter || !enemyCharacter) return false;
  const Vec3 a = myCharacter->transform().position(), b = enemyCharacter->transform().position();
  const Extent& e = kFighterExtent;
  const CGame* game = sGame();
  const float ground = game ? game->limitCharacterY[0] : CGame::kGroundLine;
  // The lower edge stops a little under the ground line: for fighters standing at -105 it is
  // max(-115, -109.5) = -109.5, while for a lowest fighter at -90 it stays at -100.
  lo = {std::min(a.x, b.x) - e.halfWidth, std::max(std::min(a.y, b.y) - e.below, ground - e.belowGround)};
  hi = {std::max(a.x, b.x) + e.halfWidth, std::max(a.y, b.y) + e.above};
  return true;
}

float CameraController::FittingSize() const {
  Vec2 lo, hi;
  if (!FightersBox(lo, hi)) return 0.0f;
  const float aspect = Aspect();
  const zones::Window w = zones::FightWindow(aspect);
  // The view is 2 * size * aspect wide and the window takes a fraction of it, so this solves for
  // size. If the window were the full width, fighters 100 apart at 16:9 would need 150 / 3.556 =
  // 42.2.
  const float byWidth = (hi.x - lo.x) / (2.0f * aspect * (w.right - w.left));
  const float byHeight = (hi.y - lo.y) / (2.0f * (w.bottom - w.top));
  return std::max(byWidth, byHeight);
}

void CameraController::GetSize() {
  CGame* game = sGame();
  if (!game || !game->myCharacter) return;
  const float d = game->GetDistanceToEnemy(game->myCharacter->transform());
  // A distance of 20 gives 35, 40 gives 40 and 60 gives 45, unless the fitting size is larger;
  // that one has no upper limit.
  size_ = std::max(std::clamp(d, limitOrthographicSize[0], limitOrthographicSize[1]), FittingSize());
  if (mCam) mCam->orthographicSize = size_;
}

namespace {
// Clamps into [lo, hi]; an empty range gives `empty`.
float clampOr(float v, float lo, float hi, float empty) { return lo <= hi ? std::clamp(v, lo, hi) : empty; }
}  // namespace

void CameraController::LookCharacter(GameObject& target) {
  CGame* game = sGame();
  if (!game) return;
  const float d = game->GetDistanceToEnemy(target.transform());
  Vec3 aim;
  if (d * 0.5f >= kFarApart) aim = target.transform().position();
  else aim = isLookPushUltimate ? game->GetPositionBeamToEnemy() : game->GetPositionToEnemy();
  // The glide starts from the position without shake, or each frame's offset would be carried into
  // the next. At 60 frames a second a step covers 0.3 / 60 = 0.005 of the way.
  Vec3 p = lerp(RestPosition(), aim, smoothTime * static_cast<float>(Time::deltaTime()));

  // The camera box. Its x limits are those of the reference aspect, 16:9, moved by
  // the difference in half-width, so the view's edges stay where they are at 16:9.
  const float size = Size();
  const float aspect = Aspect();
  const float delta = GetDeltalSizeCam();
  // At 4:3 and size 35 this is 35 * (1.333 - 1.778) = -15.6, so xLo becomes -80.6; with a
  // half-width of 46.7 the left edge is still about -127.
  const float wider = size * (aspect - kReferenceAspect);
  const float xLo = limitCameraX[0] + ratioX * delta + wider, xHi = limitCameraX[1] - ratioX * delta - wider;
  const float yLo = limitCameraY[0] + delta, yHi = limitCameraY[1] - delta;
  p.x = clampOr(p.x, xLo, xHi, (xLo + xHi) * 0.5f);
  // The y range is empty once delta passes 40; yLo then keeps the bottom edge at (-95 + delta) -
  // (35 + delta) = -130.
  p.y = clampOr(p.y, yLo, yHi, yLo);

  // The fighters inside the fight window, whatever the box says.
  Vec2 lo, hi;
  if (FightersBox(lo, hi)) {
    const zones::Window w = zones::FightWindow(aspect);
    const float width = 2.0f * size * aspect, height = 2.0f * size;
    // The window's right edge lies at p.x + (w.right - 0.5) * width and must reach hi.x, which
    // gives the lower bound; the left edge gives the upper one.
    const float cxLo = hi.x - (w.right - 0.5f) * width, cxHi = lo.x + (0.5f - w.left) * width;
    // Window fractions count downward from the top while world y grows upward, so the signs are
    // swapped against x.
    const float cyLo = hi.y - (0.5f - w.top) * height, cyHi = lo.y + (w.bottom - 0.5f) * height;
    p.x = clampOr(p.x, cxLo, cxHi, (cxLo + cxHi) * 0.5f);
    p.y = clampOr(p.y, cyLo, cyHi, (cyLo + cyHi) * 0.5f);
  }
  p.z = distanceCamToCharacter;
  Place(p);
}

Vec3 CameraController::RestPosition() const { return transform().position() - shakeShown_; }

void CameraController::Place(Vec3 rest) {
  shakeShown_ = shake_ ? shake_->transform().localPosition() : Vec3(0.0f);
  transform().setPosition(rest + shakeShown_);
}

void CameraController::LateUpdate() {
  GetSize();
  // A clash without a beam head yields no target; it does not fall back to a fighter.
  GameObject* target = isLookPushUltimate ? beamPush.get() : isLookEnemy ? enemyCharacter.get() : myCharacter.get();
  // Even without a target the camera is placed again, so a running shake still shows.
  if (target) LookCharacter(*target);
  else Place(RestPosition());
}

void CameraController::SetFocusBeam(GameObject* beam) { beamPush = beam; }

void CameraController::CameraFollowPush(bool status) { isLookPushUltimate = status; }

void CameraController::ShowCamEnemy() { startCoroutine(LookEnemyFor(this, kLookEnemyTime)); }

void CameraController::ShakeCamera() {
  ++shakes;
  ShakeCameraPosition(shake_ ? *shake_ : gameObject());
}

void ShakeCameraPosition(GameObject& camera) {
  shakePosition(camera.transform(), 0.5,
                ShakeSettings{.strength = 1.0f, .vibrato = 10, .randomness = 90.0f, .snapping = false, .fadeOut = true});
}

void CameraController::describe(StateWriter& out) const {
  out.writeNumber("orthographicSize", Size());
  out.writeNumber("fittingSize", FittingSize());
  out.writeText("follows", isLookPushUltimate ? "beam" : isLookEnemy ? "enemy" : "player");
  out.writeInt("shakes", shakes);
}

}  // namespace tempest
