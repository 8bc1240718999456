/*
 * Pays for and throws Ki blasts, and counts the fighter's sounds. A throw goes through UseBlast,
 * which takes the Ki from the fighter's Power and counts the sound, and then through Throw, which
 * copies the hand's template into the scene. The sound methods choose a clip name and hand it to
 * Play.
 */
#include "fighter/Skill.h"

#include <algorithm>

#include "fighter/Arena.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "platform/core/SceneManager.h"

namespace tempest {

void Skill::Start() {
  Arena* game = Arena::Find();
  if (!game) return;
  if (!ausOther) ausOther = &gameObject().scene().createObject(gameObject().name() + "-audio-other");
  character = gameObject().getComponent<Character>();
  std::vector<Ref<GameObject>>& list = game->SoundObjectsOf(character.get());
  list.push_back(ausOther);
}

void Skill::KiBlastLeft(const Transform& pointer) {
  if (UseBlast()) Throw(ki_blast_left, pointer);
}

void Skill::KiBlastRight(const Transform& pointer) {
  if (UseBlast()) Throw(ki_blast_right, pointer);
}

bool Skill::UseBlast() {
  // Until Start has found the character, the gauge is looked up on this same object.
  Power* power = character ? character->controller.mPower.get() : gameObject().getComponent<Power>();
  if (!power || power->current < Character::kBlastKi) return false;
  power->Reduce(Character::kBlastKi);
  Play(skillClip);
  return true;
}

// The copy starts at the template's world position, so at the hand, but takes its rotation from
// the pointer. Templates are hidden, so the copy has to be activated.
void Skill::Throw(const Ref<GameObject>& templ, const Transform& pointer) {
  if (!templ) return;
  const Vec3 position = templ->transform().position();
  const Quat rotation = pointer.rotation();
  GameObject& blast = instantiateInto(*templ, gameObject().scene(), nullptr, &position, &rotation);
  blast.setActive(true);
  // Dropping destroyed blasts at each throw keeps the list from growing through a long fight.
  std::erase_if(thrown_, [](const Ref<GameObject>& b) { return !b; });
  thrown_.push_back(&blast);
}

void Skill::Attack(std::int32_t index) {
  // Index 0 and 1 have their own clips; every other value, negative ones included, plays the
  // third.
  Play(index == 0 ? attack1Clip : index == 1 ? attack2Clip : attack3Clip);
}
void Skill::UltimateSound() { Play(ultimateClip); }
void Skill::HitGround() { Play(hitGroundClip); }
void Skill::HittedByAttack(std::int32_t index) {
  if (index >= 0 && static_cast<std::size_t>(index) < hitClips.size()) Play(hitClips[static_cast<std::size_t>(index)]);
}
void Skill::KiChargeForVesk() { Play(chargeKiClip); }
void Skill::BlockAction() { Play(blockClip); }
void Skill::BlockHit() { Play(blockHitClip); }
void Skill::HittedBySkill() { Play(hittedByBlastClip); }

void Skill::Play(const std::string& clip) { ++plays_[clip]; }

std::int32_t Skill::playCount(const std::string& clip) const {
  // Looks up with find, since operator[] would add an entry for a clip that was never played.
  auto it = plays_.find(clip);
  return it == plays_.end() ? 0 : it->second;
}

}  // namespace tempest
