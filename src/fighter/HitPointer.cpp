/*
 * Turns a trigger contact of a melee box into one damage message, then hides the box until
 * something shows it again.
 */
#include "fighter/HitPointer.h"

#include "fighter/Character.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"

namespace tempest {

void HitPointer::Start() { gameObject().setActive(false); }

void HitPointer::OnTriggerEnter2D(Collider2D& other) {
  // A hidden box ignores contacts, so one that arrives after the first hit deals no second damage.
  if (!character || !gameObject().activeInHierarchy()) return;
  GameObject& touched = other.gameObject();
  if (&touched == &character->gameObject() || !touched.compareTag("character")) return;
  const std::int32_t damage = isKick ? character->information.KickDmg : character->information.HandDmg;
  touched.sendMessage("DamageByHit", HitInfo{damage, index});
  gameObject().setActive(false);
}

void HittedFX::Start() { destroy(gameObject(), kLifetime); }

}  // namespace tempest
