#include "fighter/HitPointer.h"

#include "fighter/Character.h"
#include "platform/physics/Collider2D.h"

namespace tempest {

void HitPointer::Start() { gameObject().setActive(false); }

void HitPointer::OnTriggerEnter2D(Collider2D& other) {
  // A contact found by the step in which the box was hidden still arrives: a hidden
  // box has had its one hit.
  if (!character || !gameObject().activeInHierarchy()) return;
  GameObject& touched = other.gameObject();
  if (&touched == &character->gameObject() || !touched.compareTag("character")) return;
  const std::int32_t damage = isKick ? character->information.KickDmg : character->information.HandDmg;
  touched.sendMessage("DamageByHit", HitInfo{damage, index});
  gameObject().setActive(false);
}

}  // namespace tempest
