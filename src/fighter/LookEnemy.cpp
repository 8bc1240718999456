/*
 * Turns a fighter toward its opponent every frame, upright or tilted depending on ground contact
 * and the animation flags. A frame that starts without a target only looks one up. Two flags carry
 * a tilt across frames: the ultimate's clears once the animation flag drops, the skill's when a
 * delayed action runs.
 */
#include "fighter/LookEnemy.h"

#include "fighter/Arena.h"
#include "fighter/Character.h"

namespace tempest {

void LookEnemy::Start() { mCharacter = gameObject().getComponent<Character>(); }

void LookEnemy::Face(float y, float tilt) {
  const Quat q = quatFromEuler(Vec3(0.0f, y, tilt));
  // Only a real turn moves the transform (and so the fighter's body and hit boxes).
  if (transform().rotation() != q) transform().setRotation(q);
}

void LookEnemy::Update() {
  Arena* game = Arena::Find();
  if (!game || game->IsGameOver() || !mCharacter) return;
  if (!target) {
    Transform* enemy = game->GetEnemy(transform());
    target = enemy ? &enemy->gameObject() : nullptr;
    return;
  }
  isGround = game->CheckGround(transform());
  const Vec3 dir = normalizeSafe(target->transform().position() - transform().position());
  const float tilt = lookPitch(dir);
  // An unturned fighter faces left, so an enemy to the right needs a half turn; equal x counts as
  // left.
  const float y = dir.x > 0.0f ? 180.0f : 0.0f;
  const AnimationController& ac = mCharacter->animationController;
  CController& controller = mCharacter->controller;

  // The pending resets are tested before ground contact, so they are finished first even in the
  // air.
  if (isResetTransUlti) {
    if (!ac.isUltimate) {
      Face(y, 0.0f);
      isResetTransUlti = false;
    } else {
      controller.OffFX();
      Face(y, tilt);
    }
  } else if (isResetTranSkill) {
    controller.OffFX();
    Face(y, tilt);
  } else if (!isGround) {
    controller.OffFX();
    Face(y, tilt);
  } else if (!ac.isSkill && !ac.isUltimate) {
    Face(y, 0.0f);
  } else if (ac.isUltimate) {
    controller.OffFX();
    Face(y, tilt);
    // Makes the first branch level the fighter on the first frame after the ultimate ends.
    isResetTransUlti = true;
  } else {
    controller.OffFX();
    Face(y, tilt);
    stopCoroutine(mCoroutine);
    isResetTranSkill = true;
    Ref<LookEnemy> self(this);
    // The captured y is the side faced when the tilt began; later frames work the side out anew.
    mCoroutine = delayAction(static_cast<float>(kSkillTiltTime), [self, y] {
      if (!self) return;
      self->Face(y, 0.0f);
      self->isResetTranSkill = false;
    });
  }
}

}  // namespace tempest
