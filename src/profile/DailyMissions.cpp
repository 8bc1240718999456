/*
 * Builds a day's missions from a fixed table and does the counting on them. Progress is found by
 * mission id, kept between zero and the total, and turns into the finished state on reaching the
 * total; claiming is left to the caller, which sets `completed` to -1.
 */
#include <algorithm>

#include "profile/DailyMissionInfo.h"

namespace tempest {

namespace {

struct NewMission {
  const char* id;
  const char* before;  // the description: before + total + after
  const char* after;
  std::int32_t total;
  std::int32_t reward;
  const char* rewardType;
};

// The five missions of every day, in the order the dialog lists them.
constexpr NewMission kMissions[] = {
    {"m_Versus", "Play ", " matches in VERSUS mode.", 5, 5, "zeni"},
    {"m_Arcade", "Play ", " matches in ARCADE mode.", 5, 5, "zeni"},
    {"m_Survival", "Play ", " matches in SURVIVAL mode.", 2, 5, "zeni"},
    {"m_Spin", "Spin Casino ", " times.", 5, 5, "zeni"},
    {"m_Finish_All", "Complete all daily task.", "", 4, 10, "diamond"},
};

}  // namespace

void DailyMissions::CreateDailyMissionInfos(std::string_view setId) {
  id = setId;
  infos.clear();
  for (const NewMission& m : kMissions) {
    DailyMissionInfo info;
    info.id = m.id;
    info.total = m.total;
    info.reward = m.reward;
    info.rewardType = m.rewardType;
    // The fifth mission's text names no count.
    info.description = std::string(m.id) == "m_Finish_All" ? std::string(m.before)
                                                           : m.before + std::to_string(m.total) + m.after;
    infos.push_back(std::move(info));
  }
}

// The pointer goes into `infos`, so it is valid only until that vector is refilled or grows.
DailyMissionInfo* DailyMissions::GetDailyMission(std::string_view missionId) {
  auto it = std::find_if(infos.begin(), infos.end(), [&](const DailyMissionInfo& m) { return m.id == missionId; });
  return it == infos.end() ? nullptr : &*it;
}

void DailyMissions::CheckDailyMission(std::string_view missionId, std::int32_t amount) {
  DailyMissionInfo* m = GetDailyMission(missionId);
  if (!m || m->completed == -1) return;
  // The sum is made in 64 bits so that a large amount cannot overflow before the clamp. At 4 of 5,
  // an amount of 3 gives 7, which is cut to 5, and the mission is finished.
  m->current = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{m->current} + amount, 0, m->total));
  if (m->current >= m->total) {
    m->current = m->total;
    m->completed = 1;
  }
}

}  // namespace tempest
