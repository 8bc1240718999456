// A start-up member with no duty of its own (registry accessor sGameServices): it
// reports to the application root when it starts. The managers of later layers that
// have no report of their own (fighter selection) live on its object.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class GameServices : public SingletonOf<GameServices> {
 public:
  void Start() override;
};

}  // namespace tempest
