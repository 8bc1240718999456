// Playing a recorded fight back (the file: Replay.h).
#pragma once

#include <iosfwd>
#include <optional>

#include "app/harness/Replay.h"

namespace tempest {

class Engine;

// Adds the player of `replay` to `engine` (whose seed and frame time are the
// replay's); call before InstallFightCommand with the replay's choices. When the
// fight ends, or the run reaches the frame at which the recorded run stopped before
// the fight was decided (the player then asks the game to quit), or the game stops
// otherwise, it compares the state with the recorded end and says so on `out`. The
// verdict stays readable after the engine's shutdown, until the engine is destroyed.
// While the replay plays, the HUD's player controls are off
// (GamePlay::SetPlayerControls): the viewer's keys, touches and gamepad do not reach
// the fight.
struct ReplayVerdict {
  bool ended = false;
  bool matches = false;
  std::optional<ReplayEnd> end;  // the state compared with the recorded end
};
const ReplayVerdict& InstallReplayPlayback(Engine& engine, const Replay& replay, std::ostream& out);

}  // namespace tempest
