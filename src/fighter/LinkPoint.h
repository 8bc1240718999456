// Turns its object about the forward (z) axis every frame so that its x axis points
// at `target` (direction +1) or away from it (-1).
#pragma once

#include <cstdint>

#include "platform/core/GameObject.h"

namespace tempest {

class LinkPoint : public ComponentOf<LinkPoint> {
 public:
  Ref<GameObject> target;        // scene data
  std::int32_t direction = 1;    // +1 toward the target, -1 away from it

  void Update() override;
};

}  // namespace tempest
