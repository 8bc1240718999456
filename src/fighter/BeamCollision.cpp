/*
 * Turns a beam head's trigger contacts into a stream of damage, a push contest between two beams,
 * and the end of the beam. The enter callback sets isHiting or isPushing and restarts or stops the
 * single lifetime routine, which calls the beam's OnComplete when it fires. Update then reads
 * those flags to deal timed damage, or to close a contest whose partner is gone. Two clashing
 * heads refer to each other through clashWith and share one spark object, which removes itself
 * once either head stops pushing.
 */
#include "fighter/BeamCollision.h"

#include <cmath>

#include "fighter/Arena.h"
#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/FighterHud.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateWriter.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"

namespace tempest {

namespace {
constexpr Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
// Frame times are not exact binary fractions: a tick due at the end of a frame counts.
constexpr double kTickTolerance = 1e-6;

GameObject& showCopy(const GameObject& templ, Scene& scene, Vec3 at) {
  GameObject& copy = instantiateInto(templ, scene, nullptr, &at, &kNoRotation);
  copy.setActive(true);
  return copy;
}
}  // namespace

void BeamCollision::Start() { StartLifetime(kLifetime); }

void BeamCollision::StartLifetime(double seconds) {
  stopCoroutine(lifetime_);
  Ref<BeamCollision> self(this);
  // The routine holds a Ref and tests both it and mBeam on firing, since either can be gone by the
  // time the delay ends.
  lifetime_ = delayAction(static_cast<float>(seconds), [self] {
    if (self && self->mBeam) self->mBeam->OnComplete();
  });
}

void BeamCollision::StopLifetime() {
  stopCoroutine(lifetime_);
  lifetime_ = {};
}

void BeamCollision::OnTriggerEnter2D(Collider2D& other) {
  if (!mBeam) return;
  GameObject& touched = other.gameObject();
  if (character && &touched == &character->gameObject()) {
    if (!isPushing) return;
    // Pushed back into its owner: this beam has lost the clash.
    isPushing = false;
    // The partner is copied out before clashWith is cleared because it is needed last: the HUD
    // closes the contest first, then the winner gets its new lifetime.
    Ref<BeamCollision> winner = clashWith;
    clashWith = nullptr;
    mBeam->OnComplete();
    if (FighterHud* hud = FighterHud::Find()) hud->OnPushComplete();
    if (winner) winner->ClashEnded();
    return;
  }
  if (touched.compareTag("character") && !isHiting) {
    StartLifetime(kHitLifetime);
    isHiting = true;
    hitTime_ = 0.0;
    if (effectExplosionPre) {
      Arena* game = Arena::Find();
      Character* enemy = game && character ? game->GetEnemyCharacter(character->transform()) : nullptr;
      const Vec3 at = enemy ? enemy->transform().position() : touched.transform().position();
      GameObject& fx = showCopy(*effectExplosionPre, gameObject().scene(), at);
      effect = &fx;
      destroy(fx, kExplosionTime);
    }
  } else if (touched.compareTag("KI_BEAM")) {
    StopLifetime();
    mBeam->speed = 0.0f;
    isPushing = true;
    BeamCollision* partner = touched.getComponent<BeamCollision>();
    clashWith = partner;
    if (FighterHud* hud = FighterHud::Find()) hud->OnPush();
    // Both heads run this for the same clash. The first to get here makes the sparks and stores
    // them in both, so the second finds clashPoint_ set and adds none.
    const bool sparksShown = clashPoint_ || (partner && partner->clashPoint_);
    if (!sparksShown && effectClashPre && partner) {
      const Vec3 mid = (transform().position() + partner->transform().position()) * 0.5f;
      GameObject& sparks = showCopy(*effectClashPre, gameObject().scene(), mid);
      BeamClashPoint& point = sparks.addComponent<BeamClashPoint>();
      point.a = this;
      point.b = partner;
      clashPoint_ = &sparks;
      partner->clashPoint_ = &sparks;
    }
  }
}

void BeamCollision::OnTriggerExit2D(Collider2D& /*other*/) { isHiting = false; }

void BeamCollision::ClashEnded() {
  isPushing = false;
  clashWith = nullptr;
  if (!isHiting) StartLifetime(kLifetime);
}

void BeamCollision::Update() {
  if (isPushing && !clashWith) {
    // The other beam is gone without having lost: close the contest here.
    if (FighterHud* hud = FighterHud::Find()) hud->OnPushComplete();
    ClashEnded();
  }
  if (!isHiting || !character) return;
  Arena* game = Arena::Find();
  if (!game) return;
  // Damage follows scaled game time: none while paused, the same per second at any
  // frame rate.
  hitTime_ += Time::deltaTime();
  // Whole ticks are dealt and the remainder is kept. A 0.025 s frame gives 1.5, so one tick is due
  // and about 0.0083 s stays in hitTime_; the next such frame reaches 2 and deals two.
  const auto due = static_cast<int>(std::floor(hitTime_ * kDamageTicksPerSecond + kTickTolerance));
  if (due <= 0) return;
  hitTime_ -= due / kDamageTicksPerSecond;
  for (int i = 0; i < due && isHiting; ++i)
    if (Character* enemy = game->GetEnemyCharacter(character->transform()))
      enemy->DamageBySkill(character->information.KiBlastDmg);
}

void BeamClashPoint::LateUpdate() {
  if (!a || !b || !a->isPushing || !b->isPushing) {
    if (!gameObject().isDestroying()) destroy(gameObject());
    return;
  }
  transform().setPosition((a->transform().position() + b->transform().position()) * 0.5f);
}

void BeamCollision::describe(StateWriter& out) const {
  out.writeBool("isHiting", isHiting);
  out.writeBool("isPushing", isPushing);
}

}  // namespace tempest
