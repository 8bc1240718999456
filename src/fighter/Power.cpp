/*
 * Keeps a fighter's Ki count and drives the effects that follow it. Gains pass through Gain, which
 * caps them, and costs through Reduce; the public calls then redraw the HUD. The ground effect is
 * shared by KiPowerFX, the landing dust routine and Update, which work together through
 * ki_ground_spawn_pos and ki_ground_default_pos. Start must have read the default position before
 * the effect is put back to it.
 */
#include "fighter/Power.h"

#include "fighter/Arena.h"
#include "fighter/Character.h"
#include "fighter/FighterHud.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "profile/UserManager.h"

namespace tempest {

namespace {

Routine OpeningCharge(Ref<Character> character, double seconds) {
  if (character) character->OnChargeMobile(true);
  co_await WaitForSeconds(seconds);
  if (character) character->OnChargeMobile(false);
}

// Saving the world position before showing the effect lets Update hold the dust where the fighter
// landed. The references are tested again after the wait, since the fighter or its effect may be
// destroyed meanwhile.
Routine LandingDust(Ref<Power> power, double seconds) {
  if (!power || !power->ki_ground_fx) co_return;
  power->ki_ground_spawn_pos = power->ki_ground_fx->transform().position();
  power->ki_ground_fx->setActive(true);
  co_await WaitForSeconds(seconds);
  if (!power || !power->ki_ground_fx) co_return;
  power->ki_ground_fx->transform().setLocalPosition(power->ki_ground_default_pos);
  power->ki_ground_fx->setActive(false);
}

void redrawGauges() {
  if (FighterHud* hud = FighterHud::Find()) hud->UpdatePower();
}

}  // namespace

void Power::Awake() {
  character = gameObject().getComponent<Character>();
  current = kStartKi;
}

void Power::Start() {
  Arena* game = Arena::Find();
  if (!game) return;
  character = gameObject().getComponent<Character>();
  current = kStartKi;
  // Only the fighter the match names as MyCharacter uses the booster: it starts with a full gauge,
  // and the item is then removed so that it counts for one fight.
  if (character && game->MyCharacter() == character.get()) {
    if (UserManager* users = sUserManager()) {
      if (users->CheckSeletedItem(Booster_Items::ki)) {
        current = character->information.MaxPower;
        users->RemoveItemUsed(Booster_Items::ki);
      }
    }
  }
  if (!ausCharging) ausCharging = MakeSoundObject("-audio-power");
  if (!ausStartCharge) ausStartCharge = MakeSoundObject("-audio-start-charge");
  chargingLoopPlaying = false;
  std::vector<Ref<GameObject>>& list = game->SoundObjectsOf(character.get());
  list.push_back(ausCharging);
  list.push_back(ausStartCharge);
  if (ki_ground_fx) ki_ground_default_pos = ki_ground_fx->transform().localPosition();
}

Ref<GameObject> Power::MakeSoundObject(const std::string& suffix) {
  GameObject& o = gameObject().scene().createObject(gameObject().name() + suffix);
  return &o;
}

void Power::Update() {
  if (!Arena::Find() || !ki_ground_fx || !ki_ground_fx->activeSelf()) return;
  // The effect is a child and would move with the fighter, so its saved world position is restored
  // each frame while the fighter is not charging.
  if (character && !character->animationController.isPower) {
    Transform& t = ki_ground_fx->transform();
    if (t.position() != ki_ground_spawn_pos) t.setPosition(ki_ground_spawn_pos);
  }
}

// With a MaxPower of 100, for example, 95 plus 10 gives 105 and is stored as 100. Without a
// character there is no cap.
void Power::Gain(std::int32_t amount) {
  current += amount;
  if (character && current >= character->information.MaxPower) {
    current = character->information.MaxPower;
    if (maxPower_fx) maxPower_fx->setActive(true);
  }
}

void Power::Charge() {
  Arena* game = Arena::Find();
  if (game && game->GameStarted() && character) Gain(character->information.ChargeSpeed);
  redrawGauges();
}

void Power::IncreaseByHit(std::int32_t damage) {
  Gain(damage);
  redrawGauges();
}

void Power::Reduce(std::int32_t value) {
  current -= value;
  if (character && current < character->information.MaxPower && maxPower_fx) maxPower_fx->setActive(false);
  redrawGauges();
}

void Power::Ready() { startCoroutine(OpeningCharge(character, kOpeningChargeTime)); }

void Power::OnReset() { chargingLoopPlaying = false; }

// Counts a charge start only when the loop goes from off to on, so callers may repeat the same
// status: true, true, false, true adds two starts.
void Power::PowerSound(bool status) {
  if (!ausCharging) return;
  if (!status) {
    chargingLoopPlaying = false;
    return;
  }
  if (!chargingLoopPlaying) {
    ++startChargePlays;
    chargingLoopPlaying = true;
  }
}

void Power::KiPowerFX(bool status) {
  if (!ki_ground_fx) return;
  Transform& t = ki_ground_fx->transform();
  if (status) ki_ground_fx->setActive(true);
  // This comes before the position is saved below, so that the saved point lies under the fighter
  // now and not where Update last held the effect.
  if (t.localPosition() != ki_ground_default_pos) t.setLocalPosition(ki_ground_default_pos);
  if (!status) ki_ground_fx->setActive(false);
  ki_ground_spawn_pos = t.position();
}

void Power::HitGroundFX() {
  // A routine left from an earlier landing would hide the new dust before its own time is up.
  if (KiGroundFXCor) stopCoroutine(KiGroundFXCor);
  KiGroundFXCor = startCoroutine(LandingDust(this, kLandingDustTime));
}

}  // namespace tempest
