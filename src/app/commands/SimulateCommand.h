// The `simulate` command: AI-vs-AI fights headless (app/commands/Simulation.h). It
// needs no display and never touches the save; the global --seed is its seed.
#pragma once

namespace tempest::app {

struct Invocation;

int runSimulate(const Invocation& inv);

}  // namespace tempest::app
