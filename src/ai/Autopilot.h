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
// random source (the AI's draws) runs as it would against a human, and a replay
// that runs the autopilot again plays the same fight.
//
// In a beam clash it also taps the HUD's push button as a player would, at random
// moments whose rate grows with its difficulty (kPushTapsPerSecond); the enemy's
// push starts whenever a second passes without a tap.
#pragma once

#include <array>

#include "ai/AIDriver.h"

namespace tempest {

class Autopilot : public SingletonOf<Autopilot, AIDriver, RegistryLocking::lockFree> {
 public:
  Difficulty difficulty = Difficulty::none;

  // Mean push taps per second in a clash, by difficulty (easy, medium, hard, hell).
  static constexpr std::array<double, 4> kPushTapsPerSecond{1.0, 2.0, 3.0, 5.0};

  void Update() override;

 protected:
  void FetchFighters(const CGame& game) override;
  Difficulty CurrentDifficulty() const override;
  Random& Rng() const override { return rng_; }
  void MatchStarted() override;
  // The kept managers update before the fight scene's AI: blocking after it lets
  // the autopilot judge the AI's controls of the same frame, as the AI judges its own.
  bool BlocksAfterOtherDriver() const override { return true; }

 private:
  // Taps the push button while the HUD shows it.
  void Push();
  mutable Random rng_;
};

}  // namespace tempest
