/*
 * Starts the game on the demo scene: an argument is refused with status 2, and a failed
 * preparation ends the command with its own status.
 */
#include "app/commands/UiDemoCommand.h"

#include <ostream>

#include "app/Command.h"
#include "app/GameApp.h"

namespace tempest::app {

int runUiDemo(const Invocation& inv) {
  if (!inv.line.arguments.empty()) {
    inv.err << "tempest: ui-demo does not know '" << inv.line.arguments[0] << "' (see --help)\n";
    return 2;
  }
  Prepared prepared;
  if (const auto failed = prepare(inv, prepared, false)) return *failed;
  GameStart start;
  start.uiDemo = true;
  return runGame(inv, prepared, start);
}

}  // namespace tempest::app
