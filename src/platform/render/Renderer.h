// Something drawn in the world: the base of every component a camera draws.
//
// A renderer draws in its object's local units; the camera has already applied the
// object's world transform (position, rotation about z, scale, and mirroring when
// the object is turned 180° about y). Drawing order: sorting layer (by the order of
// SortingLayers), then `orderInLayer`, then farther first (larger z), then scene
// order. `draw` runs during rendering: read state, change nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"

namespace tempest {

class Painter;

class Renderer : public Component {
 public:
  std::string sortingLayer = "Default";
  int orderInLayer = 0;
  // Multiplies the opacity of everything drawn (fades).
  float opacity = 1;
  // This renderer's own material parameters (Material.h); which ones a renderer
  // honours is its own to say.
  Material material;

  virtual void draw(Painter& painter) const = 0;
  void describe(StateWriter& out) const override;
};

// The named sorting layers, back to front.
namespace SortingLayers {
// Back to front: Background, Far, Default, Fighters, Effects, Foreground.
const std::vector<std::string>& all();
// Position of a layer in the list; unknown names sort as "Default".
int order(std::string_view name);
}  // namespace SortingLayers

}  // namespace tempest
