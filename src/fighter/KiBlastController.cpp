/*
 * Flies a blast forward each physics step until a contact or the lifetime timer ends it. Start
 * arms the timer and Explode cancels it. The exploded flag stops movement and further contacts
 * once the blast is spent.
 */
#include "fighter/KiBlastController.h"

#include "fighter/Character.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"

namespace tempest {

void KiBlastController::Start() {
  if (effectMuzzlePre) {
    const Vec3 at = transform().position();
    const Quat none{1.0f, 0.0f, 0.0f, 0.0f};
    GameObject& flash = instantiateInto(*effectMuzzlePre, gameObject().scene(), nullptr, &at, &none);
    flash.setActive(true);
    effectMuzzle = &flash;
    destroy(flash, kMuzzleTime);
  }
  Ref<KiBlastController> self(this);
  // The reference is tested when the timer fires, so a blast that is already gone is left alone.
  lifetime_ = delayAction(static_cast<float>(kLifetime), [self] {
    if (self) destroy(self->gameObject());
  });
}

void KiBlastController::FixedUpdate() {
  if (exploded_) return;
  Transform& t = transform();
  t.translate(-t.right() * kSpeed * static_cast<float>(Time::deltaTime()));
}

void KiBlastController::OnTriggerEnter2D(Collider2D& other) {
  if (exploded_) return;
  GameObject& touched = other.gameObject();
  if (character && &touched == &character->gameObject()) return;
  if (touched.compareTag("character")) {
    // Explodes before sending, so the flag is already set if handling the message leads to another
    // contact.
    Explode();
    // Without a thrower the message is still sent, with 0 damage.
    const std::int32_t damage = character ? character->information.KiBlastDmg : 0;
    touched.sendMessage("DamageBySkill", damage);
  } else if (touched.compareTag("KI_BLAST") || touched.compareTag("KI_BEAM")) {
    Explode();
  }
}

void KiBlastController::Explode() {
  if (exploded_) return;
  exploded_ = true;
  stopCoroutine(lifetime_);
  if (goFX) {
    // The effect is detached first because destroying the blast would take its children with it.
    goFX->setParent(nullptr, true);
    goFX->setActive(true);
    destroy(*goFX, kImpactTime);
  }
  destroy(gameObject());
}

}  // namespace tempest
