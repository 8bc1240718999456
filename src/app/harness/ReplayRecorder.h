// Recording a fight of the `fight` command (the file: Replay.h).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/commands/FightCommand.h"

namespace tempest {

class Engine;

// Adds the recorder for a fight of `options` to `engine`; call before
// InstallFightCommand. The file is written when the fight ends, and at quit when
// it has not ended (with how the run stopped); a failed write is an error line on
// `err` and sets the returned flag, which stays readable until the engine is
// destroyed.
const bool& InstallReplayRecording(Engine& engine, const FightOptions& options, std::optional<Difficulty> autopilot,
                                   const std::string& path, std::ostream& err);

}  // namespace tempest
