// The table of commands of the command line, the --help text built from it, and
// the run of a parsed command line: main() is parse, then run.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "app/Command.h"

namespace tempest::app {

// Every command, in the order --help lists them; the first (no name) is play.
std::span<const Command> commands();

// The entry of the command word `name` ("" is play); null for an unknown word.
const Command* findCommand(std::string_view name);

// What --help prints: the global flags, every command's usage, the keys.
std::string helpText();

// Runs the command `line` names, through the given streams; returns the process's
// exit status (2 for a bad command line, after one line on `err`).
int run(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err);
// The same through the process's own streams.
int run(const CommandLine& line);

}  // namespace tempest::app
