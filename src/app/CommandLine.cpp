/*
 * Turns the process's arguments into one CommandLine, reading the words once from left to right. A
 * word is matched against the global flags first and then, until a command word has been seen,
 * against the flags in the table of commands; what follows the command word is kept for the
 * command. A problem is not printed here: it ends the reading and stays in `error`, which the
 * caller must test before it uses the other fields. option() and flag() search the kept words
 * afterwards.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>

#include "app/Commands.h"
#include "platform/storage/GameConfig.h"

namespace tempest {

std::optional<std::string> takeFlagValue(const std::vector<std::string>& arguments, std::size_t& i,
                                         std::string& error, std::string_view what) {
  // `--frames --headless` thus reports that --frames needs a number of frames instead of
  // swallowing --headless. Only a double dash counts as a flag, so `-5` passes here and is left to
  // the caller's own check.
  if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
    error = arguments[i] + " needs " + std::string(what);
    return std::nullopt;
  }
  // Moves the caller's index onto the value, so that the caller's loop step then goes past it.
  return arguments[++i];
}

namespace app {
namespace {

// An entry only makes the word known and says whether it takes a value; its effect is a branch in
// parse(), without which the flag would be accepted and do nothing.
constexpr std::array kGlobalFlags{
    GlobalFlag{{"--headless", ""}, "", "run without a window (dummy video and audio), no pacing"},
    GlobalFlag{{"--frames", "a number of frames"}, "N", "stop after N frames"},
    GlobalFlag{{"--seed", "a number"}, "N", "seed of the game's random source"},
    GlobalFlag{{"--data-dir", "a directory"}, "DIR",
               "where the save data lives (default: $XDG_DATA_HOME/tempest-duel)"},
    GlobalFlag{{"--screenshot", "a file name"}, "FILE",
               "write the last rendered frame as PNG (in a window: also on F12)"},
    GlobalFlag{{"--script", "a file name"}, "FILE", "run a test script against the game (exit status 1 on a failure)"},
    GlobalFlag{{"--ui-demo", ""}, "", "show the UI demonstration scene (a developer tool)"},
    GlobalFlag{{"--offline", ""}, "", "no network use (the start-up's connectivity check is skipped)"},
    GlobalFlag{{"--set", "key=value"}, "KEY=VALUE",
               "override a setting of assets/settings.json for this run (repeatable)"},
    GlobalFlag{{"--clock", "a date and time"}, "\"DATE TIME\"",
               "start the game's local clock at \"YYYY-MM-DD HH:MM:SS\" (then it runs on)"},
    GlobalFlag{{"--help", ""}, "", "this text"},
};

// The alias is replaced before the search, so parse() sees `--help` as the name for both
// spellings. The pointer leads into the constant table and stays valid.
const Flag* findGlobal(std::string_view word) {
  if (word == "-h") word = "--help";
  for (const GlobalFlag& g : kGlobalFlags)
    if (g.flag.name == word) return &g.flag;
  return nullptr;
}

// A flag of some command, for a word before the command word.
const Flag* findCommandFlag(std::string_view word) {
  // The command is not known yet, so the first entry with this name decides whether a value
  // follows.
  for (const Command& c : commands())
    for (const Flag& f : c.flags)
      if (f.name == word) return &f;
  return nullptr;
}

bool hasFlag(const Command& command, std::string_view name) {
  return std::any_of(command.flags.begin(), command.flags.end(), [&](const Flag& f) { return f.name == name; });
}

}  // namespace

std::span<const GlobalFlag> globalFlags() { return kGlobalFlags; }

CommandLine CommandLine::parse(int argc, const char* const* argv) {
  // Global flags are recognised anywhere; every other word after the command (the
  // first word that is not a flag) belongs to the command. A command's own flag may
  // also come before the command word: it is read by the command's flag table (so
  // its value is not taken for the command word) and goes first in its arguments.
  CommandLine cl;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> early;  // command flags (and values) before the command word
  // These views point at names in the table of commands, not into `args`.
  std::vector<std::string_view> earlyFlags;
  for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    const std::string& a = args[i];
    const Flag* global = findGlobal(a);
    if (!global) {
      // A global flag does not get here even after the command word: in `fight --seed 5` the seed
      // goes to `cl.seed`, not to the arguments of fight.
      if (!cl.command.empty()) {
        cl.arguments.push_back(a);
      } else if (const Flag* own = findCommandFlag(a)) {
        earlyFlags.push_back(own->name);
        early.push_back(a);
        if (own->takesValue())
          if (auto value = takeFlagValue(args, i, cl.error, own->value)) early.push_back(*value);
      } else if (a.rfind("--", 0) == 0) {
        cl.error = "unknown flag " + a;
      } else {
        cl.command = a;
      }
      continue;
    }
    std::optional<std::string> value;
    if (global->takesValue()) {
      value = takeFlagValue(args, i, cl.error, global->value);
      // takeFlagValue has already set the error. Past this point `value` is filled for each flag
      // that takes one, which the dereferences below rely on.
      if (!value) break;
    }
    const std::string_view name = global->name;
    if (name == "--help") {
      cl.help = true;
    } else if (name == "--headless") {
      cl.headless = true;
    } else if (name == "--frames") {
      std::int64_t n = 0;
      // Zero is accepted. `-5` parses as a number and is refused by the sign test, `10x` by
      // parseNumber, which wants the whole text used.
      if (!parseNumber(*value, n) || n < 0) cl.error = "--frames needs a number of frames, not '" + *value + "'";
      cl.frames = n;
    } else if (name == "--seed") {
      std::uint64_t n = 0;
      // The unsigned type makes parseNumber refuse `-1`, as well as a number too large for 64
      // bits.
      if (!parseNumber(*value, n)) cl.error = "--seed needs a number, not '" + *value + "'";
      cl.seed = n;
    } else if (name == "--data-dir") {
      cl.dataDir = *value;
    } else if (name == "--screenshot") {
      cl.screenshot = *value;
    } else if (name == "--script") {
      cl.script = *value;
    } else if (name == "--ui-demo") {
      cl.uiDemo = true;
    } else if (name == "--offline") {
      cl.offline = true;
    } else if (name == "--set") {
      if (!GameConfig::isAssignment(*value)) cl.error = "--set needs key=value, not '" + *value + "'";
      // Repeated assignments are all kept in order, while a repeated --seed or --frames replaces
      // the earlier one.
      cl.sets.push_back(*value);
    } else if (name == "--clock") {
      std::string why;
      cl.clock = Clock::parseDateTime(*value, why);
      if (!cl.clock) cl.error = "--clock needs a local time like \"2026-12-24 18:30:00\": " + why;
    }
  }
  if (!cl.error.empty() || early.empty()) return cl;
  // A word that names no command is reported as such when the command runs.
  const Command* command = findCommand(cl.command);
  // Checked only now because the command word comes after these flags. With no command word the
  // entry is play, which lists no flags, so `--player X` alone ends as an unknown flag.
  for (std::string_view flag : earlyFlags) {
    if (command && !hasFlag(*command, flag)) {
      cl.error = "unknown flag " + std::string(flag) + (cl.command.empty() ? "" : " for " + cl.command);
      return cl;
    }
  }
  // `--enemy A fight --enemy B` gives the arguments `--enemy A --enemy B`, and option() would
  // return A, the first match.
  cl.arguments.insert(cl.arguments.begin(), early.begin(), early.end());
  return cl;
}

std::optional<std::string> CommandLine::option(const std::string& name) const {
  // Comparing `i + 1` leaves out the last word, which has no value after it, and also holds for an
  // empty list, where `size() - 1` would wrap around.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == name) return arguments[i + 1];
  return std::nullopt;
}

bool CommandLine::flag(const std::string& name) const {
  for (const auto& a : arguments)
    if (a == name) return true;
  return false;
}

}  // namespace app
}  // namespace tempest
