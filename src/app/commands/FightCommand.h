// The `fight` command: a way to play a fight before the menus exist.
//
//   tempest fight --player NAME --enemy NAME --mode versus|arcade|survival|training|tournament
//                 --difficulty easy|medium|hard|hell [--boosters dame,hitpoint,ki] [--seed N]
//
// (--seed is the global flag: the game's one random source, so a fight replays.)
//
// It writes the choices into the profile as the menus will (mode and difficulty,
// both fighters, the chosen boosters; in survival the enemy order of fighter
// selection: every other fighter in random order; in arcade a random enemy), saves
// the profile, loads the fight scene and runs the ready/go sequence. --enemy may be
// "randomchar" (a random other fighter) and is not needed in arcade and survival.
//
// When a fight has ended and no result dialog takes over, it prints the outcome
//   winner: player tarvo
//   survival round: 3            (survival only)
// and quits when headless (unless a script drives the run); in the window the HUD
// says who won and the whole screen becomes the fight-again tap target
// (btnFightAgain): a tap, or Enter, starts the next fight. A headless fight that
// nobody wins stops after kHeadlessLimitSec of game time, saying so; a paused one
// (game time stands still) after kHeadlessLimitUnscaledSec of frame time or
// kHeadlessLimitFrames frames.
//
// The global flags (--headless, --frames, --seed, --script, ...) may stand before or
// after the command's own; the command line takes them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Enums.h"

namespace tempest {

class Engine;

struct FightOptions {
  std::string player;  // fighter member names
  std::string enemy = "randomchar";
  Mode mode = Mode::versus;
  Difficulty difficulty = Difficulty::easy;
  std::vector<Booster_Items> boosters;
};

struct FightParse {
  FightOptions options;
  std::string error;  // empty when the arguments are good
  bool ok() const { return error.empty(); }
};

// The command's own arguments (the words after "fight" that are not global flags).
FightParse ParseFightCommand(const std::vector<std::string>& arguments);

inline constexpr double kHeadlessLimitSec = 600.0;
inline constexpr double kHeadlessLimitUnscaledSec = 2 * kHeadlessLimitSec;
inline constexpr std::int64_t kHeadlessLimitFrames = 2 * 600 * 240;  // the unscaled limit at 240 frames a second

// Sets the fight up in `engine` (which has its presentation, store and clock): the
// kept managers and the HUD, then the profile and the fight scene once the profile
// is read. `quitWhenDone`: quit after the first ended fight (headless, no script).
// `offerAgain`: in a window, a tap or Enter after the end starts the next fight (not for a
// replay, whose one fight stays on screen until the window closes).
// The outcome lines go to `out`.
void InstallFightCommand(Engine& engine, const FightOptions& options, bool quitWhenDone, std::ostream& out,
                         bool offerAgain = true);

// The usage lines for --help.
extern const char* const kFightUsage;

namespace app {
struct Invocation;
// The whole command: its arguments (with --autopilot and --record), the checks
// before a start, the fight. Exit status 2 for bad arguments or a recording that
// could not be written; else as the game's run ends (app/GameApp.h).
int runFight(const Invocation& inv);
}  // namespace app

}  // namespace tempest
