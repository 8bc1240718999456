#include "app/commands/PlayCommand.h"

#include "app/Command.h"
#include "app/GameApp.h"

namespace tempest::app {

int runPlay(const Invocation& inv) {
  GameStart start;
  start.menus = true;
  Prepared prepared;
  // A fight can be started from the menus: its assets are checked as a fight's.
  if (const auto failed = prepare(inv, prepared, true)) return *failed;
  return runGame(inv, prepared, start);
}

}  // namespace tempest::app
