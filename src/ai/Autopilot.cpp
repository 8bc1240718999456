#include "ai/Autopilot.h"

#include "match/CGame.h"
#include "platform/app/Engine.h"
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

}  // namespace tempest

namespace tempest {

void Autopilot::MatchStarted() { rng_.reseed(Engine::current().config().seed ^ 0xa0701107ull); }

}  // namespace tempest
