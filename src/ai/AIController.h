// The computer's fighter's controller, one in the fight scene (registry accessor
// sAIController). It plays the match's enemy fighter (the robot, CGame's
// theirCharacter) against the player's fighter (myCharacter) at the difficulty
// chosen in the profile; in training mode it does nothing. See AIDriver for the
// decision loop, the tables and the combat routines.
//
// The match clears its seven activity flags (ClearActivity, through the match's
// EnemyDriver) when a survival enemy is beaten; the controller does nothing while it
// lies there, and starts afresh (StartAfresh) with the new enemy when it arrives.
#pragma once

#include "ai/AIDriver.h"
#include "match/EnemyDriver.h"

namespace tempest {

class AIController : public SingletonOf<AIController, AIDriver, RegistryLocking::lockFree>,
                     public Implements<EnemyDriver, AIController> {
 public:
  void EnemyReplaced() override { ClearActivity(); }
  void EnemyArrived() override { StartAfresh(); }

 protected:
  void FetchFighters(const CGame& game) override;
  Difficulty CurrentDifficulty() const override;
};

}  // namespace tempest
