#include "app/commands/PlayCommand.h"

#include "app/Command.h"
#include "app/GameApp.h"

namespace tempest::app {

int runPlay(const Invocation& inv) {
  const CommandLine& cl = inv.line;
  GameStart start;
  // Until the menus exist, starting the game in a window starts a quick fight.
  if (!cl.headless && !cl.script) {
    FightOptions quick;
    quick.player = "tarvo";  // against a random fighter
    quick.mode = Mode::versus;
    quick.difficulty = Difficulty::easy;
    start.fight = quick;
  }
  Prepared prepared;
  if (const auto failed = prepare(inv, prepared, start.fight.has_value())) return *failed;
  return runGame(inv, prepared, start);
}

}  // namespace tempest::app
