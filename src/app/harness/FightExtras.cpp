/*
 * Adds a computer pilot for the player's fighter and filters the extra options out of the command
 * line. TakeFightExtras puts the arguments it does not know back into the caller's vector in their
 * old order, so it has to run before the fight's own parser.
 */
#include "app/harness/FightExtras.h"

#include "ai/Autopilot.h"
#include "app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"

namespace tempest {

const char* const kReplayUsage =
    R"(  fight ... --autopilot [--autopilot-difficulty D]
                          the computer plays your fighter too (AI against AI)
  fight ... --record FILE  write the fight to FILE (seed, choices, your controls)
  replay FILE [--headless] play a recorded fight back and check that it ends the same
                          (you watch: your controls do not reach the fight)
)";

void InstallAutopilot(Engine& engine, Difficulty difficulty) {
  auto& pilot = engine.scenes().keptScene().createObject("Autopilot").addComponent<Autopilot>();
  pilot.difficulty = difficulty;
}

FightExtras TakeFightExtras(std::vector<std::string>& arguments) {
  FightExtras x;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--autopilot") {
      x.autopilot = true;
    } else if (a == "--autopilot-difficulty") {
      // Naming a difficulty is enough to switch the autopilot on, without --autopilot.
      x.autopilot = true;
      const auto v = takeFlagValue(arguments, i, x.error);
      if (!v) continue;
      const auto d = parseEnum<Difficulty>(*v);
      // The parser may accept none, but here it is refused, because it is the default that stands
      // for no choice made.
      if (!d || *d == Difficulty::none)
        x.error = "--autopilot-difficulty must be easy, medium, hard or hell, not '" + *v + "'";
      else x.autopilotDifficulty = *d;
    } else if (a == "--record") {
      if (auto v = takeFlagValue(arguments, i, x.error, "a file name")) x.record = *v;
    } else {
      rest.push_back(a);
    }
  }
  arguments = std::move(rest);
  return x;
}

}  // namespace tempest
