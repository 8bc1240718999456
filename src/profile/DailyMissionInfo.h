// The daily missions' saved records: one mission, the day's set of five, and the
// saved root that holds the set (stored as one JSON text per day).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tempest {

// One mission. `completed`: 0 in progress, 1 finished and not yet claimed, -1 claimed.
struct DailyMissionInfo {
  std::string id;
  std::int32_t completed = 0;
  std::int32_t total = 0;
  std::int32_t current = 0;
  std::int32_t reward = 0;
  std::string description;
  std::string rewardType;  // RewardType member name: "zeni" or "diamond"

  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("id", self.id);
    visit("completed", self.completed);
    visit("total", self.total);
    visit("current", self.current);
    visit("reward", self.reward);
    visit("description", self.description);
    visit("rewardType", self.rewardType);
  }
  friend bool operator==(const DailyMissionInfo&, const DailyMissionInfo&) = default;
};

// The day's set.
struct DailyMissions {
  std::string id;
  std::vector<DailyMissionInfo> infos;

  // Sets `id` and fills `infos` with the five missions of a new day, at zero.
  void CreateDailyMissionInfos(std::string_view setId);
  // The first mission with that id, or nullptr.
  DailyMissionInfo* GetDailyMission(std::string_view missionId);
  // Adds `amount` to the mission unless it is claimed; at its total it is finished.
  void CheckDailyMission(std::string_view missionId, std::int32_t amount);

  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("id", self.id);
    visit("infos", self.infos);
  }
  friend bool operator==(const DailyMissions&, const DailyMissions&) = default;
};

struct DailyMissionsList {
  std::vector<DailyMissions> dailyMissionsList;

  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("dailyMissionsList", self.dailyMissionsList);
  }
  friend bool operator==(const DailyMissionsList&, const DailyMissionsList&) = default;
};

}  // namespace tempest
