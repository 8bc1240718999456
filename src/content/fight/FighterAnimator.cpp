#include "content/fight/FighterAnimator.h"

#include "fighter/ActionStates.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/storage/Assets.h"

namespace tempest {

std::shared_ptr<const AnimatorController> fighterAnimatorController() {
  static std::shared_ptr<const AnimatorController> controller;
  static bool tried = false;
  if (!tried) {
    tried = true;
    RegisterActionStates(BehaviourRegistry::global());
    AnimatorControllerLoadResult result = loadAnimatorController(assetsDirectory() / kFighterAnimatorAsset);
    if (result) controller = result.controller;
    else Log::error("fighter animator: " + result.error);
  }
  return controller;
}

}  // namespace tempest
