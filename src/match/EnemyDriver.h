// The driver of the enemy fighter as the match sees it. The AI's controller
// implements it; the match finds it with EnemyDriver::Find(), so the match folder
// never includes the AI.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class EnemyDriver : public InterfaceOf<EnemyDriver> {
 public:
  // A survival enemy is being replaced: whatever the driver was doing ends.
  virtual void EnemyReplaced() = 0;
  // The next survival enemy has arrived: the driver takes it up from scratch.
  virtual void EnemyArrived() = 0;
};

}  // namespace tempest
