// One tournament result seen from one fighter.
#pragma once

#include <cstdint>
#include <string>

namespace tempest {

struct MatchInfo {
  std::string enemyName;   // the opponent's fighter member name
  std::int32_t result = 0;  // 1 won, -1 lost

  MatchInfo() = default;
  MatchInfo(std::string enemyName_, std::int32_t result_) : enemyName(std::move(enemyName_)), result(result_) {}

  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("enemyName", self.enemyName);
    visit("result", self.result);
  }
  friend bool operator==(const MatchInfo&, const MatchInfo&) = default;
};

}  // namespace tempest
