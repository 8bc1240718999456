// Runs a script against a running engine, stepping its frames.
//
// The runner drives the frames itself (paced to real time when the engine is
// configured so, as in a window), so commands run between frames. It stops at the
// end of the script, at `quit`, when the game asks to quit, or when the engine's
// frame limit is reached. A failed expectation or a command that cannot be carried
// out (a widget that is not there) stops it with exit code 1 and a message naming
// the script line; so does a `set` of a property nothing sets, before anything runs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/automation/Script.h"

namespace tempest {

class Engine;

struct ScriptResult {
  int exitCode = 0;        // 0 passed, 1 failed
  std::string message;     // the failure, "name:line: ..."
  bool quitRequested = false;  // by `quit` or by the game
  std::int64_t frames = 0;     // frames run
};

class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, Script script);
  ScriptResult run();

 private:
  bool step(std::int64_t frames);
  bool fail(const ScriptCommand& c, const std::string& message);
  bool execute(const ScriptCommand& c);
  bool expect(const ScriptCommand& c);
  bool expectProbe(const ScriptCommand& c);

  Engine& engine_;
  Script script_;
  ScriptResult result_;
  bool stopped_ = false;
  double nextFrameAt_ = -1;
};

}  // namespace tempest
