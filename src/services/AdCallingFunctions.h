// Attached to panels that show an interstitial each time they are shown (enabled).
// Never in the scene named "Service". On the pause panel (`isPuase`) only network 1
// is asked; elsewhere network 1, then network 2's default placement, then network 3's
// preloaded interstitial, and when none has one network 3 is asked to preload.
#pragma once

#include "platform/core/Component.h"

namespace tempest {

class AdCallingFunctions : public ComponentOf<AdCallingFunctions> {
 public:
  bool isPuase = false;  // scene data: this is the pause panel

  void OnEnable() override;
};

}  // namespace tempest
