// The `replay` command: a recorded fight played back and checked against its
// recorded end (app/harness/Replay.h has the format).
//
//   tempest replay FILE [--headless]
//
// The fight runs on a profile in memory: a replay never touches the save.
#pragma once

namespace tempest::app {

struct Invocation;

// Exit status 0 when the fight ended as recorded, 1 when it went otherwise, 2 for
// a file that cannot be read.
int runReplay(const Invocation& inv);

}  // namespace tempest::app
