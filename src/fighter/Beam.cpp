/*
 * Drives a released beam: enabling it raises the speed and hides its parts, DoAction shows them,
 * and from then on each fixed step moves the head and redraws the line behind it. OnComplete ends
 * it.
 */
#include "fighter/Beam.h"

#include "fighter/Arena.h"
#include "fighter/Character.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateWriter.h"
#include "platform/time/Time.h"

namespace tempest {

void Beam::OnEnable() {
  speed += kReleaseBoost;
  for (const Ref<GameObject>& part : {head, midle, end})
    if (part) part->setActive(false);
}

void Beam::DoAction() {
  for (const Ref<GameObject>& part : {head, midle, end})
    if (part) part->setActive(true);
}

void Beam::FixedUpdate() {
  if (!head || !head->activeSelf()) return;
  Transform& t = head->transform();
  t.translate(-t.right() * speed * static_cast<float>(Time::deltaTime()));
  RedrawLine();
}

void Beam::RedrawLine() {
  if (!line || !head || !end) return;
  const Transform& e = end->transform();
  const Transform& h = head->transform();
  line->SetPosition(0, e.position() - e.right() * delta);
  line->SetPosition(1, h.position() + h.right() * (delta + deltaX));
}

// The owner is compared with character because GetMyCharacter falls back to the player's fighter.
// The mBeamObj test keeps an older beam from ending the ultimate of a newer one.
void Beam::OnComplete() {
  Arena* game = Arena::Find();
  if (game && character)
    if (Character* owner = game->GetMyCharacter(character->transform());
        owner && &owner->gameObject() == character.get() && (!owner->mBeamObj || owner->mBeamObj == this))
      owner->animationController.isUltimate = false;
  destroy(gameObject());
}

void Beam::describe(StateWriter& out) const { out.writeNumber("speed", speed); }

}  // namespace tempest
