// The `profile` command: see and clear the saved profile without starting the game.
//
//   tempest [--data-dir DIR] profile show           the stored profile, indented JSON
//   tempest [--data-dir DIR] profile reset [--yes]  delete it and all game progress,
//                                                   after a confirmation on the terminal
//
// Reset keeps the copies of unreadable profiles ("mUser.unreadable.*").
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tempest {

class KeyValueStore;

// Runs the command with `arguments` (the words after "profile"); `storeName` names
// the store in messages. Returns the exit status: 0 done, 1 failed or not
// confirmed, 2 bad arguments.
int runProfileCommand(const std::vector<std::string>& arguments, KeyValueStore& store, const std::string& storeName,
                      std::istream& in, std::ostream& out, std::ostream& err);

namespace app {
struct Invocation;
// The command on the save of the command line's data directory (no display).
int runProfile(const Invocation& inv);
}  // namespace app

}  // namespace tempest
