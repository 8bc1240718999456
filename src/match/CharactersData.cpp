/*
 * Gives each fighter template the same base stats under its own mID, skipping empty slots.
 */
#include "match/CharactersData.h"

#include "fighter/Character.h"

namespace tempest {

CharactersData::CharactersData(const std::vector<Ref<Character>>& characters) { Init(characters); }

void CharactersData::Init(const std::vector<Ref<Character>>& characters) {
  for (const Ref<Character>& c : characters) {
    if (!c) continue;
    // The whole Information is replaced, so a repeated Init discards earlier changes to it.
    c->information = Information(c->mID, c->mID, kBaseMaxPower, kBaseMoveSpeed, kBaseHitpoint, kBaseChargeSpeed,
                                 kBaseHandDmg, kBaseKickDmg, kBaseKiBlastDmg);
  }
}

}  // namespace tempest
