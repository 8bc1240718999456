// The game as the commands that start it share it: the checks before a start, the
// engine with its systems and scenes, and the run to its end.
#pragma once

#include <optional>
#include <string>

#include "app/commands/FightCommand.h"
#include "foundation/Enums.h"
#include "platform/app/Presentation.h"
#include "platform/automation/Script.h"
#include "platform/storage/AppStorage.h"

namespace tempest {
class Engine;
struct Replay;
}  // namespace tempest

namespace tempest::app {

struct Invocation;

// What the checks before a start leave for the run.
struct Prepared {
  Script script;                      // empty without --script
  std::optional<AppStorage> storage;  // the save, for a command that needs it
};

// The checks a command makes before it starts the game, in this order: a display
// when the command needs one (unless --headless), the --script file, the folder of
// the --screenshot file, and for a fight (`fight`) the fight's assets. A failure is
// one line on `err` and its exit status is returned (2: no display, a bad script
// or no such folder; 1: missing assets); nullopt when all passed.
std::optional<int> checkStart(const Invocation& inv, Prepared& prepared, bool fight);

// Opens the save data of the data directory, writable, when the command needs it
// (`profile` opens its own: it shows a read-only folder). On failure one line on
// `err` and exit status 1; nullopt when opened or not needed.
std::optional<int> openSave(const Invocation& inv, Prepared& prepared);

// checkStart, then openSave.
std::optional<int> prepare(const Invocation& inv, Prepared& prepared, bool fight);

// What a command asks of the game it starts.
struct GameStart {
  std::optional<FightOptions> fight;    // the fight to play; none: the first scene only
  const Replay* replay = nullptr;       // played back: its seed, frame time and choices
  std::optional<Difficulty> autopilot;  // the computer plays the player's fighter
  std::optional<std::string> record;    // the file the fight is recorded to
  bool uiDemo = false;                  // the UI demonstration scene
  // The game from its first scene: the start-up chain to the home screen. Headless
  // without --frames or --script the run ends once home has been drawn.
  bool menus = false;
};

// The systems of the game, in the order they take part in a frame: presentation
// (window or headless), physics, tweens, animation, audio; then the fight scene.
Presentation installGameSystems(Engine& engine, const PresentationOptions& presentation);

// Builds the engine for `start` (the save from `prepared`, or a store in memory
// when the command needs none), runs it to its end (the script, --frames, the
// window closing, or a headless fight's end) and returns the exit status: the
// script's, else 1 when a replay ended otherwise than recorded, or its recording,
// a screenshot or a save could not be written, else 0.
int runGame(const Invocation& inv, Prepared& prepared, const GameStart& start);

}  // namespace tempest::app
