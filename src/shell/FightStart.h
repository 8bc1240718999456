// How the menus start a fight that is set up behind the loading screen: the battle
// HUD (above this folder) implements it, and its ReadyGoEffect runs the ready/go
// sequence after which the fight is live.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class FightStart : public InterfaceOf<FightStart> {
 public:
  virtual void ReadyGoEffect() = 0;
};

}  // namespace tempest
