// The screen manager (registry accessor sUIManager), among the objects that survive
// scene loads.
//
// This is the part the fight uses: DelayAction. Screens, the screen stack and the
// scene switches are completed by a later issue.
#pragma once

#include <functional>

#include "foundation/CSingleTons.h"

namespace tempest {

class UIManager : public SingletonOf<UIManager> {
 public:
  // Runs `callback` after `time` seconds of scaled game time (frozen while the time
  // scale is 0), as a routine of this manager. The handle stops it.
  RoutineHandle DelayAction(float time, std::function<void()> callback);
};

}  // namespace tempest
