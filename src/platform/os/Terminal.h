// Whether the process's output goes to a terminal (a progress bar is drawn only there).
#pragma once

namespace tempest {

bool stderrIsTerminal();

}  // namespace tempest
