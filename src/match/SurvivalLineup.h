// The order of a survival run's enemies as the match reads it. The fighter
// selection screen prepares it and implements this; the match finds it with
// SurvivalLineup::Find(), so the match folder never includes the mode screens.
#pragma once

#include <string>
#include <vector>

#include "foundation/CSingleTons.h"

namespace tempest {

class SurvivalLineup : public InterfaceOf<SurvivalLineup> {
 public:
  // Fighter member names in fighting order.
  virtual const std::vector<std::string>& SurvivalOrder() const = 0;
};

}  // namespace tempest
