// One tournament match: its two fighters and, once decided, the winner.
#pragma once

#include <vector>

#include "profile/CharacterInformation.h"

namespace tempest {

struct MatchInRound {
  CharacterInformation winners;                 // all fields zero until decided
  std::vector<CharacterInformation> characters;  // exactly two

  MatchInRound() = default;
  MatchInRound(CharacterInformation char1, CharacterInformation char2)
      : characters{std::move(char1), std::move(char2)} {}

  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("winners", self.winners);
    visit("characters", self.characters);
  }
  friend bool operator==(const MatchInRound&, const MatchInRound&) = default;
};

}  // namespace tempest
