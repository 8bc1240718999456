// The roster as the screens show it: each fighter's display name, in one table.
//
// The fighter ids (CharacterIDs member names) stay the keys in saves and on the
// command line; the display name is only what a screen shows. How each fighter looks
// is in assets/look/fighters.json, what each one is in docs/roster.md.
#pragma once

#include <array>
#include <string_view>

#include "foundation/Enums.h"

namespace tempest {

struct RosterEntry {
  CharacterIDs id;
  std::string_view displayName;
};

// Every playable fighter, in id order.
const std::array<RosterEntry, 15>& Roster();

// The display name of a fighter; for an id outside the roster, its member name.
std::string_view FighterDisplayName(CharacterIDs id);

}  // namespace tempest
