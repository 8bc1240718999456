// SIGTERM and SIGINT as a request to stop: once the handlers are installed, the
// running engine quits at its next frame, so a run that is told to stop saves and
// writes what a quit does (the profile, a recording) instead of dying mid-write.
// The game installs them for its own run only: tools that fork workers keep the
// default, which ends them at once.
#pragma once

namespace tempest {

// Installs the handlers (before SDL starts, which then leaves them alone).
void installStopSignalHandlers();

// The stop signal received since, or 0.
int stopSignal();

}  // namespace tempest
