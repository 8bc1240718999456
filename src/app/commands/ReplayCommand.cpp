/*
 * Plays a recorded fight through the normal game run. The recording is loaded first, so an
 * unreadable file ends the command before preparation starts, and its choices and autopilot
 * setting then fill the start options.
 */
#include "app/commands/ReplayCommand.h"

#include <ostream>

#include "app/Command.h"
#include "app/GameApp.h"
#include "app/harness/Replay.h"

namespace tempest::app {

int runReplay(const Invocation& inv) {
  const std::vector<std::string>& arguments = inv.line.arguments;
  if (arguments.size() != 1) {
    inv.err << "tempest: replay needs one file name (see --help)\n";
    return 2;
  }
  std::string error;
  const std::optional<Replay> recorded = LoadReplay(arguments[0], error);
  if (!recorded) {
    inv.err << "tempest: " << error << "\n";
    return 2;
  }
  Prepared prepared;
  if (const auto failed = prepare(inv, prepared, true)) return *failed;
  GameStart start;
  start.fight = recorded->choices;
  // Points into the local recording, which must outlive the game run; it does, as the run ends
  // before this function returns.
  start.replay = &*recorded;
  start.autopilot = recorded->autopilot;
  return runGame(inv, prepared, start);
}

}  // namespace tempest::app
