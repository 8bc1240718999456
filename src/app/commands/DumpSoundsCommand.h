// The `dump-sounds DIR` command: every sound and music track synthesised into
// DIR/<name>.wav, with its levels and checks printed. Needs no display or save.
#pragma once

namespace tempest::app {

struct Invocation;

int runDumpSounds(const Invocation& inv);

}  // namespace tempest::app
