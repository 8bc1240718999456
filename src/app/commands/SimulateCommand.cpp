/*
 * Passes the command's words to the simulation, along with whether the error stream is a terminal.
 */
#include "app/commands/SimulateCommand.h"

#include "app/Command.h"
#include "app/commands/Simulation.h"
#include "platform/os/Terminal.h"

namespace tempest::app {

int runSimulate(const Invocation& inv) {
  std::vector<std::string> arguments = inv.line.arguments;
  // Added as ordinary words so the same parser checks it; coming last, it replaces an earlier
  // seed.
  if (inv.line.seed) arguments.insert(arguments.end(), {"--seed", std::to_string(*inv.line.seed)});
  return RunSimulateCommand(arguments, inv.out, inv.err, stderrIsTerminal());
}

}  // namespace tempest::app
