/*
 * Checks that a folder was named, gives status 2 if not, and otherwise returns the status of
 * dumpSounds.
 */
#include "app/commands/DumpSoundsCommand.h"

#include <ostream>

#include "app/Command.h"
#include "app/commands/DumpSounds.h"

namespace tempest::app {

int runDumpSounds(const Invocation& inv) {
  if (inv.line.arguments.empty()) {
    inv.err << "tempest: dump-sounds needs a folder to write to\n";
    return 2;
  }
  return dumpSounds(inv.line.arguments[0], inv.out);
}

}  // namespace tempest::app
