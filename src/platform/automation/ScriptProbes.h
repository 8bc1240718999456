// What a script's expect-screen and expect-dialog read: named probes of the game's
// state, per engine, filled by the game when it builds its managers. A probe returns
// the current value as text ("home", "none").
//
//   Engine::current().state<ScriptProbes>().probes["screen"] = [] { return ...; };
#pragma once

#include <functional>
#include <map>
#include <string>

namespace tempest {

struct ScriptProbes {
  std::map<std::string, std::function<std::string()>, std::less<>> probes;
};

}  // namespace tempest
