// How the end of a tournament fight reaches the bracket: the tournament screen
// (above this folder) implements it; the battle HUD calls it after a won fight, the
// pause dialog and the tournament defeat dialog after a lost or abandoned one.
#pragma once

#include <cstdint>

#include "foundation/CSingleTons.h"

namespace tempest {

class TournamentProgress : public InterfaceOf<TournamentProgress> {
 public:
  // The player's current match is over (`playerWin` 1: he won; any other value: he
  // lost): with no final drawn the semifinals are decided and the final drawn, else
  // with no champion the final is decided; a decided tournament is left as it is.
  virtual void PlayerMatchOver(std::int32_t playerWin) = 0;
};

}  // namespace tempest
