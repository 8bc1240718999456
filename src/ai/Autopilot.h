// Plays the player's fighter with the computer's decision logic and difficulty
// tables (the roles of AIDriver swapped: the robot is CGame's myCharacter, the
// player its enemy), for demonstrations, AI-vs-AI simulations and recorded test
// fights. It stands in for the HUD and joystick: it calls the same six control
// operations on the player's fighter.
//
// It lives wherever the fight's managers live (the kept scene or the fight scene)
// and finds the fighters through sGame; `difficulty` none plays at the profile's
// difficulty. Like the AI it does nothing in training mode. Its draws come from a
// generator of its own, seeded from the engine's seed at each match, so the game's
// random source (the AI's draws) runs as it would against a human: a recorded
// autopilot fight replays without the autopilot.
#pragma once

#include "ai/AIDriver.h"

namespace tempest {

class Autopilot : public SingletonOf<Autopilot, AIDriver, RegistryLocking::lockFree> {
 public:
  Difficulty difficulty = Difficulty::none;

 protected:
  void FetchFighters(const CGame& game) override;
  Difficulty CurrentDifficulty() const override;
  Random& Rng() const override { return rng_; }
  void MatchStarted() override;
  // The kept managers update before the fight scene's AI: blocking after it lets
  // the autopilot judge the AI's controls of the same frame, as the AI judges its own.
  bool BlocksAfterOtherDriver() const override { return true; }

 private:
  mutable Random rng_;
};

}  // namespace tempest
