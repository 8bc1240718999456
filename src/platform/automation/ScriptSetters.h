// The setters behind the script command `set TARGET PROPERTY VALUE`.
//
// The script language knows the command's shape (a target, a property name and a
// number); what a property means is the game's: it installs a setter per property
// on the engine (installScriptSetters, then add), and the runner calls it with the
// target and the number. A setter says why it cannot set (no such target, a value
// out of range) and the script fails at that line. The runner checks before
// anything runs that every property a script sets has a setter.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app/Engine.h"

namespace tempest {

class ScriptSetters : public EngineSystem {
 public:
  // Sets `property` of `target` to `value`; false with `error` filled when it cannot.
  using Setter = std::function<bool(std::string_view target, double value, std::string& error)>;

  // Replaces any setter of the same property.
  void add(std::string property, Setter setter);
  // Null when nothing sets `property`.
  const Setter* find(std::string_view property) const;
  // The properties that can be set, in the order they were added.
  std::vector<std::string> properties() const;

 private:
  std::vector<std::pair<std::string, Setter>> setters_;
};

// The engine's setters, installed on first use.
ScriptSetters& installScriptSetters(Engine& engine);

}  // namespace tempest
