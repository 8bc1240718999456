#include "ai/AIController.h"

namespace tempest {

AIController* CSingleTons::sAIController() { return AIController::Instance(); }

void AIController::ClearActivity() {
  isHandling = false;
  isAttack = false;
  useKiBlast = false;
  isPower = false;
  useUltimate = false;
  isMoving = false;
  isProcessingForBlocking = false;
}

}  // namespace tempest
