// The computer's fighter's controller (registry accessor sAIController), one in the
// fight scene.
//
// This is the part the match calls: the activity flags it clears when a survival
// enemy is replaced, so the controller starts afresh with the new enemy. The
// decision loop, the difficulty tables and the combat routines are completed by a
// later issue.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class AIController : public SingletonOf<AIController, CSingleTons, RegistryLocking::lockFree> {
 public:
  bool isActive = false;
  bool isHandling = false;
  bool isAttack = false;
  bool startingAttack = false;
  bool useKiBlast = false;
  bool isPower = false;
  bool useUltimate = false;
  bool isMoving = false;
  bool isProcessingForBlocking = false;

  // Clears the seven activity flags (a new survival enemy).
  void ClearActivity();
};

}  // namespace tempest
