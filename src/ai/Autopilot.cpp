/*
 * Plays the player's fighter with AIDriver's logic, the roles swapped, and taps the HUD's push
 * button at random, at a rate set by the difficulty.
 */
#include "ai/Autopilot.h"

#include "fighter/FighterWatch.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "platform/app/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Selectable.h"
#include "profile/UserManager.h"

namespace tempest {

void Autopilot::FetchFighters(const CGame& game) {
  player = game.theirCharacter;
  robot = game.myCharacter;
}

Difficulty Autopilot::CurrentDifficulty() const {
  if (difficulty != Difficulty::none) return difficulty;
  const UserManager* users = sUserManager();
  return users ? users->profiles.mSelectedMode.currDiff.difficulty_id : Difficulty::none;
}

void Autopilot::Update() {
  AIDriver::Update();
  // Reached even when the base Update returned early, so Push tests Playing itself.
  Push();
}

void Autopilot::Push() {
  GamePlay* hud = sGamePlay();
  if (!Playing() || !hud) return;
  if (!hud->btnPush || !hud->btnPush->gameObject().activeInHierarchy() || Time::timeScale() <= 0.0) return;
  const int d = static_cast<int>(CurrentDifficulty());
  if (d < 0 || d >= static_cast<int>(kPushTapsPerSecond.size())) return;
  // One uniform draw a frame: a tap with the chance of rate × frame time.
  const double chance = kPushTapsPerSecond[static_cast<std::size_t>(d)] * Time::deltaTime();
  // A rate of 5 at 0.02 s a frame gives 0.1; one frame taps at most once.
  if (rng_.value() < chance) {
    const FighterWatch::DriverScope driver;
    hud->PushPress(true);
  }
}

// The same engine seed restarts the same draws in each match taken up.
void Autopilot::MatchStarted() { rng_.reseed(Engine::current().config().seed ^ 0xa0701107ull); }

}  // namespace tempest
