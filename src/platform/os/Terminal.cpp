/*
 * Asks the system whether standard error is attached to a terminal.
 */
#include "platform/os/Terminal.h"

#include <unistd.h>

namespace tempest {

bool stderrIsTerminal() { return isatty(STDERR_FILENO) != 0; }

}  // namespace tempest
