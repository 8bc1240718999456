// One game mode as the mode screen shows it and the profile keeps the chosen one.
#pragma once

#include <string>
#include <vector>

#include "foundation/Enums.h"
#include "profile/DifficultyInfo.h"

namespace tempest {

struct ModeInfo {
  Mode mode_id = Mode::training;
  std::string titleMode;                    // title shown on the screen
  std::vector<DifficultyInfo> difficulties;  // indexed by difficulty value: easy, medium, hard, hell
  DifficultyInfo currDiff;                   // the chosen difficulty
  std::string detailMode;                    // description shown on the screen

  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("mode_id", self.mode_id);
    visit("titleMode", self.titleMode);
    visit("difficulties", self.difficulties);
    visit("currDiff", self.currDiff);
    visit("detailMode", self.detailMode);
  }
  friend bool operator==(const ModeInfo&, const ModeInfo&) = default;
};

}  // namespace tempest
