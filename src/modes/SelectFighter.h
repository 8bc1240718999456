// The fighter selection screen (registry accessor sSelectFighter).
//
// This is the part the match reads: the survival run's enemy order, prepared here
// before a survival fight is loaded (the match's SurvivalLineup). The screen itself is completed by a later
// issue.
#pragma once

#include <string>
#include <vector>

#include "foundation/CSingleTons.h"
#include "match/SurvivalLineup.h"

namespace tempest {

class SelectFighter : public SingletonOf<SelectFighter>, public Implements<SurvivalLineup, SelectFighter> {
 public:
  // Fighter member names in fighting order.
  std::vector<std::string> random_List_Survival;

  const std::vector<std::string>& SurvivalOrder() const override { return random_List_Survival; }
};

}  // namespace tempest
