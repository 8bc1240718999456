// The fight command's options around the fight itself: the autopilot playing the
// player's fighter, and recording the fight (ReplayRecorder.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/Enums.h"

namespace tempest {

class Engine;

// Adds the autopilot playing the player's fighter (kept across the fight scene),
// at `difficulty` (none: the fight's difficulty).
void InstallAutopilot(Engine& engine, Difficulty difficulty);

// Splits the autopilot and recording options off the fight command's arguments:
// --autopilot, --autopilot-difficulty D, --record FILE. The rest is left for
// ParseFightCommand; `error` is set for a bad value.
struct FightExtras {
  bool autopilot = false;
  Difficulty autopilotDifficulty = Difficulty::none;
  std::optional<std::string> record;
  std::string error;
};
FightExtras TakeFightExtras(std::vector<std::string>& arguments);

// The usage lines of --autopilot, --record and the replay command, for --help.
extern const char* const kReplayUsage;

}  // namespace tempest
