#include "fighter/Beam.h"

#include "fighter/Character.h"
#include "match/CGame.h"
#include "platform/core/SceneManager.h"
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
}

void Beam::OnComplete() {
  CGame* game = sGame();
  if (game && character)
    if (Character* owner = game->GetMyCharacter(character->transform())) owner->animationController.isUltimate = false;
  destroy(gameObject());
}

void BeamCollision::Start() {
  Ref<BeamCollision> self(this);
  lifetime_ = delayAction(static_cast<float>(kLifetime), [self] {
    if (self && self->mBeam) self->mBeam->OnComplete();
  });
}

}  // namespace tempest
