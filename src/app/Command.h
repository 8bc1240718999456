// A command of the command line, as its entry in the table of commands
// (app/Commands.h) describes it, and what it runs with.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "app/CommandLine.h"

namespace tempest::app {

struct Invocation;

struct Command {
  std::string_view name;          // the command word; empty: none given (play)
  std::string_view usage;         // its lines of --help
  std::span<const Flag> flags{};  // its own flags, which may also stand before the word
  bool needsDisplay = false;      // a window, unless --headless
  bool needsSave = false;         // the save data (app/GameApp.h openSave; profile opens its own)
  int (*run)(const Invocation&);  // the exit status
};

// One run of a command: the parsed command line, the command's entry, and the
// streams it talks through (the process's own, or a test's).
struct Invocation {
  const CommandLine& line;
  const Command& command;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

}  // namespace tempest::app
