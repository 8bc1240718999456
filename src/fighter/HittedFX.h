// On the hit-spark and block-spark templates of a fighter: each shown copy removes
// itself 0.2 s (scaled game time) after it starts.
#pragma once

#include "platform/core/GameObject.h"

namespace tempest {

class HittedFX : public ComponentOf<HittedFX> {
 public:
  void Start() override;
  static constexpr double kLifetime = 0.2;
};

}  // namespace tempest
