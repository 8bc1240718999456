/*
 * Keeps the display names in one constant table and finds them by a linear scan, falling back to
 * the enum's own name.
 */
#include "content/roster/Roster.h"

namespace tempest {

const std::array<RosterEntry, 15>& Roster() {
  using C = CharacterIDs;
  // Static storage keeps the returned reference valid for the whole run. The size is written by
  // hand: with fewer rows the remaining entries would be zero-filled with empty names, not a
  // compile error.
  static constexpr std::array<RosterEntry, 15> kRoster{{
      {C::tarvo, "Tarvo Lampwright"},
      {C::pemdo, "Pemdo Updraft"},
      {C::zorvak, "Zorvak Brimhelm"},
      {C::ozzi, "Ozzi Duskwing"},
      {C::nimrel, "Nimrel Starwright"},
      {C::zorvak1, "Zorvak the Elder"},
      {C::dravelpink, "Dravel Saltrose"},
      {C::dravelemberhorn, "Dravel Emberhorn"},
      {C::kessarinpink, "Kessarin Fanfare"},
      {C::pemdogreen, "Pemdo Canopy"},
      {C::dravelyellow, "Dravel Goldfleece"},
      {C::ozzipurple, "Ozzi Nightveil"},
      {C::zorvakred, "Zorvak Cinderplume"},
      {C::zorvakgreen, "Zorvak Mossward"},
      {C::gorm, "Gorm Packbearer"},
  }};
  return kRoster;
}

std::string_view FighterDisplayName(CharacterIDs id) {
  for (const RosterEntry& e : Roster())
    if (e.id == id) return e.displayName;
  return enumName(id);
}

}  // namespace tempest
