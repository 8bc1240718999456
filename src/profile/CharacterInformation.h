// One fighter in the tournament bracket, with its results so far.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "profile/MatchInfo.h"

namespace tempest {

struct CharacterInformation {
  std::string Name;                  // fighter member name
  std::vector<MatchInfo> matchInfos;  // oldest first
  std::int32_t TotalWin = 0;
  std::int32_t TotalLose = 0;

  CharacterInformation() = default;
  CharacterInformation(std::string tName, std::int32_t totalWin, std::int32_t totalLose)
      : Name(std::move(tName)), TotalWin(totalWin), TotalLose(totalLose) {}

  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("_Name", self.Name);
    visit("matchInfos", self.matchInfos);
    visit("_TotalWin", self.TotalWin);
    visit("_TotalLose", self.TotalLose);
  }
  friend bool operator==(const CharacterInformation&, const CharacterInformation&) = default;
};

}  // namespace tempest
