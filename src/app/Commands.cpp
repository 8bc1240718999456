/*
 * Holds the table of commands and turns a parsed command line into one function call whose result
 * is the exit status. The table has three uses: the parser finds command flags in it, helpText()
 * joins its usage texts, and run() picks the entry to start. run() refuses a faulty command line
 * first, then answers --help, and only then looks for a command. The needs an entry states, a
 * display or the save, are not tested here but left to the function it names.
 */
#include "app/Commands.h"

#include <array>
#include <iostream>

#include "app/commands/DumpSoundsCommand.h"
#include "app/commands/FightCommand.h"
#include "app/commands/LookDemoCommand.h"
#include "app/commands/NotificationsCommand.h"
#include "app/commands/PlayCommand.h"
#include "app/commands/ProfileCommand.h"
#include "app/commands/ReplayCommand.h"
#include "app/commands/Simulation.h"
#include "app/commands/SimulateCommand.h"
#include "app/commands/UiDemoCommand.h"
#include "app/harness/FightExtras.h"
#include "app/harness/Replay.h"

namespace tempest::app {
namespace {

// Each usage text ends with its own newline, because helpText() joins them with nothing between.
constexpr const char* kPlayUsage =
    R"(  (no command)            the game: the start-up to the home screen and the menus;
                          headless it ends once home is drawn (or after --frames N)
)";

// `--yes` is not in a flag table, so it is accepted only after the word `profile`; before it the
// parser reports an unknown flag.
constexpr const char* kProfileUsage =
    R"(  profile show            print the saved profile (JSON)
  profile reset [--yes]   delete the saved profile and all progress, after confirming
)";

constexpr const char* kNotificationsUsage =
    R"(  notifications           list the notifications the game has scheduled (the reminder,
                          the merchant's arrival): id, when due, title and text
)";

constexpr const char* kUiDemoUsage =
    R"(  ui-demo                 the UI demonstration scene (a developer tool), as --ui-demo
)";

constexpr const char* kDumpSoundsUsage =
    R"(  dump-sounds DIR         synthesise every sound and music track, write each as
                          DIR/<name>.wav and print its levels and checks
)";

constexpr const char* kLookDemoUsage =
    R"(  look-demo [DIR]         draw fighters, effects and arenas at key moments into PNG
                          files in DIR (default: look-shots), headless, then exit
)";

// The commands' own flags, read by their parsers; listed here so that they may also
// stand before the command word, where their values must be told from the word.
constexpr std::array kFightFlags{
    Flag{"--player", "a value"},     Flag{"--enemy", "a value"},
    Flag{"--mode", "a value"},       Flag{"--difficulty", "a value"},
    Flag{"--boosters", "a value"},   Flag{"--autopilot", ""},
    Flag{"--autopilot-difficulty", "a value"},
    Flag{"--record", "a file name"},
};
// --difficulty, --player, --enemy and --autopilot-difficulty are also flags of fight. Before the
// command word the parser uses whichever entry it finds first, so a shared name must take a value
// in both tables or in neither.
constexpr std::array kSimulateFlags{
    Flag{"--fights", "a value"},     Flag{"--difficulty", "a value"},
    Flag{"--player", "a value"},     Flag{"--enemy", "a value"},
    Flag{"--all-pairs", ""},         Flag{"--json", ""},
    Flag{"--jobs", "a value"},
    Flag{"--autopilot-difficulty", "a value"},
};

// Player's commands first, then the developer's.
const std::array kCommands{
    Command{.name = "", .usage = kPlayUsage, .needsDisplay = true, .needsSave = true, .run = runPlay},
    Command{.name = "fight",
            .usage = kFightUsage,
            .flags = kFightFlags,
            .needsDisplay = true,
            .needsSave = true,
            .run = runFight},
    Command{.name = "replay", .usage = kReplayUsage, .needsDisplay = true, .needsSave = false, .run = runReplay},
    Command{.name = "simulate", .usage = kSimulateUsage, .flags = kSimulateFlags, .run = runSimulate},
    Command{.name = "profile", .usage = kProfileUsage, .needsDisplay = false, .needsSave = true, .run = runProfile},
    Command{.name = "notifications", .usage = kNotificationsUsage, .run = runNotifications},
    Command{.name = "ui-demo", .usage = kUiDemoUsage, .needsDisplay = true, .needsSave = true, .run = runUiDemo},
    Command{.name = "dump-sounds", .usage = kDumpSoundsUsage, .run = runDumpSounds},
    Command{.name = "look-demo", .usage = kLookDemoUsage, .run = runLookDemo},
};

constexpr const char* kHelpStart = R"(Tempest Duel - a 2D fighting game

usage: tempest [flags] [command ...]

flags (before or after a command):
)";

// The line break right after the opening parenthesis is part of the text and puts a blank line
// between the commands and the keys.
constexpr const char* kHelpEnd = R"(
in the window: F11 toggles full screen, F12 writes a screenshot
in a fight: arrows move, J attack, K block, U charge, I Ki, O flash combo, P pause;
  gamepad: left stick, A attack, B block, X Ki, Y flash combo, right shoulder charge, Start pause
)";

}  // namespace

std::span<const Command> commands() { return kCommands; }

// The match is exact, and the empty name finds play because its entry has an empty name. The
// result points into the table, so it may be kept for the whole run.
const Command* findCommand(std::string_view name) {
  for (const Command& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

std::string helpText() {
  constexpr std::size_t kFlagColumn = 20;
  std::string text = kHelpStart;
  for (const GlobalFlag& g : globalFlags()) {
    std::string left = std::string(g.flag.name);
    if (!g.placeholder.empty()) left += " " + std::string(g.placeholder);
    // Pads the left part to a common column: `--frames N` has 10 characters and gets 10 spaces. A
    // part of 20 or more would still get one space, and since the new size exceeds the old one,
    // nothing is cut off.
    left.resize(std::max(left.size() + 1, kFlagColumn), ' ');
    text += "  " + left + std::string(g.help) + "\n";
  }
  text += "\ncommands:\n";
  for (const Command& c : kCommands) text += c.usage;
  text += kHelpEnd;
  return text;
}

int run(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  // Tested before help, so `--help --frames x` reports the bad number with status 2 and prints no
  // help text.
  if (!line.error.empty()) {
    err << "tempest: " << line.error << " (see --help)\n";
    return 2;
  }
  // Answered before the command word is looked up, so --help works beside an unknown command too.
  if (line.help) {
    out << helpText();
    return 0;
  }
  const Command* command = findCommand(line.command);
  if (line.uiDemo) {
    // Without this test the command word would be silently dropped, since the lookup below
    // replaces the entry found for it.
    if (!line.command.empty()) {
      err << "tempest: --ui-demo is the ui-demo command and takes no other (see --help)\n";
      return 2;
    }
    // Until here `command` is the entry for play, found through the empty word.
    command = findCommand("ui-demo");
  }
  if (!command) {
    err << "tempest: unknown command '" << line.command << "' (see --help)\n";
    return 2;
  }
  // The Invocation holds references only: the command line and the streams must outlive the call,
  // as the table entry does. The command's status is passed on unchanged.
  return command->run(Invocation{line, *command, in, out, err});
}

// Kept apart from the overload above so that a test can pass streams of its own and read what a
// command prints.
int run(const CommandLine& line) { return run(line, std::cin, std::cout, std::cerr); }

}  // namespace tempest::app
