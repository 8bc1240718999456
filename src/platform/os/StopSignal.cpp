/*
 * Records SIGTERM or SIGINT in a flag that ordinary code polls.
 */
#include "platform/os/StopSignal.h"

#include <csignal>

namespace tempest {

namespace {

// A handler may safely write this type. The value is not cleared after reading, and a later signal
// replaces it.
volatile std::sig_atomic_t received = 0;

extern "C" void onStopSignal(int signal) { received = signal; }

}  // namespace

void installStopSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // Restartable system calls resume after the handler instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int stopSignal() { return static_cast<int>(received); }

}  // namespace tempest
