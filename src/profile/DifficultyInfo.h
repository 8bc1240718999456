// One difficulty of one mode: which, and what winning at it pays.
#pragma once

#include <cstdint>

#include "foundation/Enums.h"

namespace tempest {

struct DifficultyInfo {
  Difficulty difficulty_id = Difficulty::easy;
  RewardType rewardType = RewardType::none;  // zeni or diamond
  std::int32_t valueReward = 0;              // amount of the reward

  // The saved form (see platform/json/JsonRecord.h): these keys, in this order.
  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("difficulty_id", self.difficulty_id);
    visit("rewardType", self.rewardType);
    visit("valueReward", self.valueReward);
  }
  friend bool operator==(const DifficultyInfo&, const DifficultyInfo&) = default;
};

}  // namespace tempest
