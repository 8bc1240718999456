/*
 * Supplies the shared driver with the enemy fighter as its robot and the profile's difficulty.
 */
#include "ai/AIController.h"

#include "match/CGame.h"
#include "profile/UserManager.h"

namespace tempest {

AIController* CSingleTons::sAIController() { return AIController::Instance(); }

void AIController::FetchFighters(const CGame& game) {
  player = game.myCharacter;
  robot = game.theirCharacter;
}

Difficulty AIController::CurrentDifficulty() const {
  const UserManager* users = sUserManager();
  // With none there is no table, so DoAction returns the no-op.
  return users ? users->profiles.mSelectedMode.currDiff.difficulty_id : Difficulty::none;
}

}  // namespace tempest
