/*
 * Keeps the setters in a vector searched front to back, which preserves the order they were added
 * in.
 */
#include "platform/automation/ScriptSetters.h"

namespace tempest {

void ScriptSetters::add(std::string property, Setter setter) {
  for (auto& [name, existing] : setters_)
    if (name == property) {
      // Replaced in place, so the property keeps its position in properties().
      existing = std::move(setter);
      return;
    }
  setters_.emplace_back(std::move(property), std::move(setter));
}

// The pointer holds only until the next add(), which may move the entries.
const ScriptSetters::Setter* ScriptSetters::find(std::string_view property) const {
  for (const auto& [name, setter] : setters_)
    if (name == property) return &setter;
  return nullptr;
}

std::vector<std::string> ScriptSetters::properties() const {
  std::vector<std::string> names;
  for (const auto& entry : setters_) names.push_back(entry.first);
  return names;
}

ScriptSetters& installScriptSetters(Engine& engine) {
  if (ScriptSetters* existing = engine.system<ScriptSetters>()) return *existing;
  return engine.addSystem<ScriptSetters>();
}

}  // namespace tempest
