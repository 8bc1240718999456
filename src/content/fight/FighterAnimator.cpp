/*
 * Parses the fighter animator asset with the action-state behaviours registered beforehand, and
 * keeps the outcome in per-engine state, so that the fighters of one engine share a single
 * read-only controller.
 */
#include "content/fight/FighterAnimator.h"

#include "fighter/ActionStates.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Assets.h"

namespace tempest {

AnimatorControllerLoadResult loadFighterAnimator(const Assets& assets) {
  const AssetRead read = assets.read(kFighterAnimatorAsset);
  if (!read.ok()) return {nullptr, read.error};
  BehaviourRegistry behaviours;
  RegisterActionStates(behaviours);
  return parseAnimatorController(read.bytes, read.source, behaviours);
}

namespace {
// The controller of one engine, read on first use.
struct SharedFighterAnimator {
  bool tried = false;
  std::shared_ptr<const AnimatorController> controller;
};
}  // namespace

std::shared_ptr<const AnimatorController> fighterAnimatorController() {
  Engine& engine = Engine::current();
  SharedFighterAnimator& shared = engine.state<SharedFighterAnimator>();
  if (!shared.tried) {
    // Set before the load, whatever its outcome, so a failed read is neither repeated nor logged
    // again: later calls go straight to the return and hand back the null pointer.
    shared.tried = true;
    AnimatorControllerLoadResult result = loadFighterAnimator(engine.assets());
    if (result) shared.controller = result.controller;
    else Log::error("fighter animator: " + result.error);
  }
  return shared.controller;
}

}  // namespace tempest
