// The `notifications` command: what the game has scheduled to show later, read from
// the data directory's schedule without starting the game.
//
//   tempest [--data-dir DIR] [--clock "DATE TIME"] notifications
//
// One line per pending notification, soonest first: its id, when it is due (local
// time) and how long from now (the system's clock, or --clock), its title and text.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "platform/os/Clock.h"

namespace tempest {

// Lists the schedule file `file` as of `now`. Returns the exit status: 0 listed
// (also when nothing is scheduled), 1 when the file cannot be read.
int listNotifications(const std::filesystem::path& file, Ticks now, std::ostream& out, std::ostream& err);

namespace app {
struct Invocation;
// The command on the command line's data directory.
int runNotifications(const Invocation& inv);
}  // namespace app

}  // namespace tempest
