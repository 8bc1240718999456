// The `dump-sounds DIR` command's entry (app/commands/DumpSounds.h does the work).
// Needs no display or save.
#pragma once

namespace tempest::app {

struct Invocation;

int runDumpSounds(const Invocation& inv);

}  // namespace tempest::app
