/*
 * Schedules the removal of its own object at start, so nobody has to track it.
 */
#include "fighter/HittedFX.h"

#include "platform/core/SceneManager.h"

namespace tempest {

void HittedFX::Start() { destroy(gameObject(), kLifetime); }

}  // namespace tempest
