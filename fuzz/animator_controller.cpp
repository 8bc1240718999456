// The animator controller asset (assets/fighter_animator.json), with the fighter's
// state behaviours known: any bytes give a controller or an error naming the source.
#include "FuzzTarget.h"
#include "fighter/ActionStates.h"
#include "platform/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tempest;
  static const BehaviourRegistry registry = [] {
    BehaviourRegistry r;
    RegisterActionStates(r);
    return r;
  }();
  const AnimatorControllerLoadResult r = parseAnimatorController(fuzz::Text(data, size), "fuzz.json", registry);
  FUZZ_CHECK(r.controller || r.error.rfind("fuzz.json: ", 0) == 0);
  return 0;
}
