/*
 * Holds the live displays in the engine's own state, where each registration replaces the one
 * before, and finds them again for callers.
 */
#include "shell/FighterDisplays.h"

#include "platform/app/Engine.h"

namespace tempest {

namespace {
struct LiveDisplays {
  Ref<FighterDisplays> live;
};
}  // namespace

FighterDisplays* FighterDisplays::Live() {
  if (!EngineContext::exists()) return nullptr;
  return Engine::current().state<LiveDisplays>().live.get();
}

void FighterDisplays::RegisterLive() { Engine::current().state<LiveDisplays>().live = this; }

}  // namespace tempest
