/*
 * Reports a renderer's sorting state and turns layer names into sort positions; one static list
 * serves both all() and order(), so their answers agree.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/StateWriter.h"

namespace tempest {

namespace {
const std::vector<std::string>& layers() {
  static const std::vector<std::string> list{"Background", "Far", "Default", "Fighters", "Effects", "Foreground"};
  return list;
}
}  // namespace

void Renderer::describe(StateWriter& out) const {
  out.writeText("sortingLayer", sortingLayer);
  out.writeInt("orderInLayer", orderInLayer);
}

namespace SortingLayers {
const std::vector<std::string>& all() { return layers(); }
int order(std::string_view name) {
  const auto& l = layers();
  auto it = std::find(l.begin(), l.end(), name);
  // Unknown names take the place of Default, so "Smoke" gives 2; the final 0 would need a list
  // without Default.
  if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
  return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}
}  // namespace SortingLayers

}  // namespace tempest
