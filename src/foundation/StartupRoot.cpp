#include "foundation/StartupRoot.h"

#include "foundation/CSingleTons.h"

namespace tempest {

namespace {
// Gives this file the registry's search for a class that is not a manager of its own.
struct RootSearch : CSingleTons {
  static StartupRoot* find() { return findLive<StartupRoot>(); }
};
}  // namespace

bool reportStartupComplete(GameObject& member) {
  StartupRoot* root = RootSearch::find();
  if (!root) return false;
  root->OnComplete(member);
  return true;
}

}  // namespace tempest
