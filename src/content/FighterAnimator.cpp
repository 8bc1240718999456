/*
 * Locates the assets directory and loads the fighters' animator controller from it at most once,
 * sharing the result with later callers.
 */
#include "content/FighterAnimator.h"

#include <cstdlib>

#include "fighter/ActionStates.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"

namespace tempest {

std::filesystem::path assetsDirectory() {
  const char* env = std::getenv("TEMPEST_ASSETS");
  if (env && *env) return env;
  // With an error code, a failed lookup counts as no directory instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_directory("assets", ec)) return "assets";
#ifdef TEMPEST_SOURCE_ASSETS
  return TEMPEST_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

std::shared_ptr<const AnimatorController> fighterAnimatorController() {
  static std::shared_ptr<const AnimatorController> controller;
  static bool tried = false;
  if (!tried) {
    // Set before loading, so a failure is logged once and later calls return null without another
    // attempt.
    tried = true;
    RegisterActionStates(BehaviourRegistry::global());
    AnimatorControllerLoadResult result = loadAnimatorController(assetsDirectory() / kFighterAnimatorAsset);
    if (result) controller = result.controller;
    else Log::error("fighter animator: " + result.error);
  }
  return controller;
}

}  // namespace tempest
