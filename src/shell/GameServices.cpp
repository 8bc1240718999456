/*
 * Gives the registry its instance and reports start-up complete on starting.
 */
#include "shell/GameServices.h"

#include "foundation/StartupRoot.h"

namespace tempest {

GameServices* CSingleTons::sGameServices() { return GameServices::Instance(); }

void GameServices::Start() { reportStartupComplete(gameObject()); }

}  // namespace tempest
