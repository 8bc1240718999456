// Headless AI-vs-AI fights: the autopilot plays the player's fighter, the AI the
// enemy, as fast as the machine allows (headless engine, no rendering, no pacing,
// the fixed frame time of every fight). One engine per fight, seeded from the
// fight's seed, so a fight depends on nothing but its setup: not on what ran before
// in the process, nor on other fights running beside it (in turn on one thread, or
// on other threads).
//
// A fight that has not ended after `drawAfterSec` of game time (counted from the
// moment it goes live) is a draw.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Enums.h"

namespace tempest {

class Engine;

inline constexpr double kDrawAfterSec = 300.0;

struct SimulatedFight {
  CharacterIDs player = CharacterIDs::tarvo;  // played by the autopilot
  CharacterIDs enemy = CharacterIDs::pemdo;   // played by the AI
  Difficulty difficulty = Difficulty::easy;           // the AI's
  Difficulty autopilotDifficulty = Difficulty::hard;  // the autopilot's
  std::uint64_t seed = 1;
  double drawAfterSec = kDrawAfterSec;
};

enum class Side : std::int32_t { player = 0, enemy = 1, draw = 2 };
enum class KnockOut : std::int32_t { none = 0, melee = 1, blast = 2, beam = 3 };

struct FightResult {
  Side winner = Side::draw;
  KnockOut knockOut = KnockOut::none;
  std::int64_t frames = 0;  // live frames, from the go to the knock-out (or the draw)
  double seconds = 0.0;     // game time of the same
  std::int32_t hitsByPlayer = 0;  // hits that took hit points, by their dealer
  std::int32_t hitsByEnemy = 0;
  float hitpointPlayer = 0, hitpointEnemy = 0;
  std::int32_t kiPlayer = 0, kiEnemy = 0;
  std::uint64_t stateHash = 0;  // of both fighters' final state
};

// One fight in an engine of its own, stepped a frame at a time by its owner, so
// several can run side by side. The constructor builds the fight and runs its
// opening up to the go.
class FightRun {
 public:
  explicit FightRun(const SimulatedFight& fight);
  ~FightRun();
  FightRun(const FightRun&) = delete;
  FightRun& operator=(const FightRun&) = delete;

  // Until the fight has ended or reached its draw time (false at once for a fight
  // whose scene did not start).
  bool running() const;
  // One frame of the live fight; nothing once it has stopped running.
  void step();
  // The fight's result so far: its whole result once it has stopped running.
  FightResult result();
  Engine& engine();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Runs one whole fight in an engine of its own.
FightResult SimulateFight(const SimulatedFight& fight);

// A hash of both fighters' state (position, velocity, hit points, Ki, action flags,
// animator state) in the current engine's fight; 0 without a match.
std::uint64_t FightStateHash();

}  // namespace tempest
