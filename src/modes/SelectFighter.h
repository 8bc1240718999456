// The fighter selection screen (registry accessor sSelectFighter).
//
// This is the part the match reads: the survival run's enemy order, prepared here
// before a survival fight is loaded. The screen itself is completed by a later
// issue.
#pragma once

#include <string>
#include <vector>

#include "foundation/CSingleTons.h"

namespace tempest {

class SelectFighter : public SingletonOf<SelectFighter> {
 public:
  // Fighter member names in fighting order.
  std::vector<std::string> random_List_Survival;
};

}  // namespace tempest
