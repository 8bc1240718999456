// The daily missions' manager (registry accessor sDailyMissionManager): loads or
// makes the day's set once, when the application is ready, keeps it for the run and
// saves it under "mDailyMission" + today's date text after every change.
//
// The key is fixed at InitDailyMissions, so a run kept open past midnight goes on
// counting into the set of the day it started; the next start makes a fresh set.
// Progress comes from the match results (versus, arcade, survival) and the wheel
// (spin) through CheckListDailyMissions. Main thread only.
//
// A stored set that cannot be read (not a text, not JSON, or not the five missions
// of the set "dailymission") is never lost: it is copied to the key +
// ".unreadable.<ticks>", one log line says so, and a fresh set is made and saved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/CSingleTons.h"
#include "profile/DailyMissionInfo.h"

namespace tempest {

class KeyValueStore;

class DailyMissionManager : public SingletonOf<DailyMissionManager> {
 public:
  static constexpr std::string_view kKeyPrefix = "mDailyMission";
  static constexpr std::string_view kSetId = "dailymission";

  DailyMissionsList dailyMissionsLst;
  std::string keyDailyMission{kKeyPrefix};
  std::string dailymission_id{kSetId};

  void InitDailyMissions();
  void CreateDailyMissions();
  // False (logged) when the store could not write it.
  bool SaveDailyMissionsToMemory();
  // The first set with that id, or nullptr (before InitDailyMissions).
  DailyMissions* GetDailyMissionsList(std::string_view id);
  void CheckListDailyMissions(std::string_view id, std::int32_t versus, std::int32_t arcade, std::int32_t survival,
                              std::int32_t spin);
  void CheckDailyMissionFinishAll(std::string_view id);
  // Some mission of the day's set is finished and waiting to be claimed.
  bool CheckFinishDailyMission();

  // Marks the mission claimed and advances the fifth one; saves. False when the
  // mission is not finished (nothing changes then).
  bool MarkClaimed(std::string_view missionId);

  void describe(StateWriter& out) const override;

  // Whether `list` is a set this game made: the set "dailymission" with its five
  // missions, each with a known reward type and counts in range.
  static bool IsWellFormed(const DailyMissionsList& list);

 private:
  bool initialised_ = false;
  bool keepStored_ = false;  // an unreadable set could not be copied aside: never write over it
  KeyValueStore* store() const;
};

}  // namespace tempest
