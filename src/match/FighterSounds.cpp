/*
 * Turns the play counters and the charging flag of a fighter's Power and Skill into sound, once
 * per frame. It compares each counter with the count it has already handled, plays what is new and
 * stores the counter. Audio sources are added to the sound objects when first needed.
 */
#include "match/FighterSounds.h"

#include <algorithm>
#include <vector>

#include "fighter/Character.h"
#include "fighter/Power.h"
#include "fighter/Skill.h"
#include "match/CGame.h"
#include "platform/core/GameObject.h"
#include "shell/SoundManager.h"

namespace tempest {

// The loop setting applies only to a source created here; an existing one keeps its own.
Ref<AudioSource> FighterSounds::SourceOn(const Ref<GameObject>& object, bool loop) {
  if (!object) return {};
  AudioSource* source = object->getComponent<AudioSource>();
  if (!source) {
    source = &object->addComponent<AudioSource>();
    source->setLoop(loop);
  }
  return source;
}

void FighterSounds::LateUpdate() {
  if (!sGame()) return;
  auto* fighter = gameObject().getComponent<Character>();
  if (!fighter) return;
  Power* power = fighter->controller.mPower.get();
  Skill* skill = fighter->controller.mSkill.get();

  if (power) {
    if (Ref<AudioSource> loop = SourceOn(power->ausCharging, true)) {
      // While the source has no clip, the lookup is repeated each frame.
      if (!loop->clip()) loop->setClip(SoundManager::BankHandle(SoundManager::BankClip(power->powerLoopClip)));
      // Checking isPlaying keeps the loop from being started again every frame.
      if (power->chargingLoopPlaying && !loop->isPlaying()) loop->play();
      else if (!power->chargingLoopPlaying && loop->isPlaying()) loop->stop();
    }
    if (Ref<AudioSource> start = SourceOn(power->ausStartCharge, false)) {
      const std::int32_t due = power->startChargePlays - startChargesPlayed_;
      // Several starts since the last frame sound once: going from 2 to 5 gives due = 3 but one
      // playOneShot.
      if (due > 0)
        if (ClipHandle clip = SoundManager::BankHandle(SoundManager::BankClip(power->startChargeClip))) start->playOneShot(clip);
      startChargesPlayed_ = power->startChargePlays;
    }
  }

  if (skill) {
    Ref<AudioSource> other = SourceOn(skill->ausOther, false);
    std::vector<const std::string*> names{&skill->skillClip,    &skill->ultimateClip,     &skill->attack1Clip,
                                          &skill->attack2Clip,  &skill->attack3Clip,      &skill->hitGroundClip,
                                          &skill->hittedByBlastClip, &skill->chargeKiClip, &skill->blockClip,
                                          &skill->blockHitClip};
    for (const std::string& hit : skill->hitClips) names.push_back(&hit);
    for (const std::string* name : names) {
      const std::int32_t count = skill->playCount(*name);
      // Counts are kept by clip name, so if two fields share a name, the second finds nothing left
      // to play.
      auto [it, added] = played_.try_emplace(*name, 0);
      // Several asks in one frame (a beam's hits) sound as at most three.
      const std::int32_t due = std::min(count - it->second, 3);
      // The full count is stored even when plays are dropped or there is no source, so they do not
      // sound later: going from 2 to 7 plays three and forgets two.
      it->second = count;
      if (!other || due <= 0) continue;
      if (ClipHandle clip = SoundManager::BankHandle(SoundManager::BankClip(*name)))
        for (std::int32_t i = 0; i < due; ++i) other->playOneShot(clip);
    }
  }
}

}  // namespace tempest
