/*
 * Keeps one day's set of missions in memory and mirrors it to the key-value store as JSON.
 * InitDailyMissions has to run first: it fixes the key, loads or creates the set and lets saving
 * through. Results then enter through CheckListDailyMissions and claims through MarkClaimed; both
 * find the set by id, leave the counting to DailyMissions and end in SaveDailyMissionsToMemory.
 * Memory changes before the save, so after a failed write the new counts stay in use for the run.
 */
#include "profile/DailyMissionManager.h"

#include <optional>

#include "platform/app/Engine.h"
#include "platform/core/StateWriter.h"
#include "platform/json/JsonRecord.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "profile/KeepAside.h"

namespace tempest {

DailyMissionManager* CSingleTons::sDailyMissionManager() { return DailyMissionManager::Instance(); }

namespace {
// Must equal the id of the fifth row in the mission table of DailyMissions.cpp, or claims would
// stop advancing that mission.
constexpr std::string_view kFinishAll = "m_Finish_All";
}

KeyValueStore* DailyMissionManager::store() const { return Engine::exists() ? Engine::current().store() : nullptr; }

// The first set whose id is kSetId decides. Sets with other ids are passed over, and a list
// without that id, such as an empty one, fails.
bool DailyMissionManager::IsWellFormed(const DailyMissionsList& list) {
  DailyMissions fresh;
  // A new set serves as the pattern for the number and order of ids, so after a change to either
  // in the mission table, a set stored earlier fails here and is replaced.
  fresh.CreateDailyMissionInfos(kSetId);
  for (const DailyMissions& set : list.dailyMissionsList) {
    if (set.id != kSetId) continue;
    if (set.infos.size() != fresh.infos.size()) return false;
    for (std::size_t i = 0; i < set.infos.size(); ++i) {
      const DailyMissionInfo& m = set.infos[i];
      // Totals are not compared with the new set: 3 of 7 passes, 8 of 7 does not. A total above
      // zero also gives the clamp in CheckDailyMission a valid range.
      if (m.id != fresh.infos[i].id || m.total <= 0 || m.current < 0 || m.current > m.total || m.completed < -1 ||
          m.completed > 1 || m.reward < 0 || (m.rewardType != "zeni" && m.rewardType != "diamond"))
        return false;
    }
    return true;
  }
  return false;
}

void DailyMissionManager::InitDailyMissions() {
  // Set ahead of CreateDailyMissions, which saves: saving is refused while this is false.
  initialised_ = true;
  keepStored_ = false;
  keyDailyMission = std::string(kKeyPrefix) + Engine::current().clock().dateText();
  // Emptied because CreateDailyMissions appends; a repeated call would otherwise leave two sets
  // with the same id, of which lookups find only the first.
  dailyMissionsLst = {};
  KeyValueStore* kv = store();
  if (kv && kv->hasKey(keyDailyMission)) {
    if (std::optional<std::string> text = kv->getString(keyDailyMission))
      if (auto read = readJsonRecord<DailyMissionsList>(*text); read && IsWellFormed(*read)) {
        dailyMissionsLst = std::move(*read);
        return;
      }
    // Unreadable: kept aside, then a fresh set over it (or, if it cannot be kept,
    // a fresh set this run that is never written over it).
    keepStored_ = !KeepAside(*kv, keyDailyMission);
  }
  CreateDailyMissions();
}

void DailyMissionManager::CreateDailyMissions() {
  DailyMissions set;
  set.CreateDailyMissionInfos(dailymission_id);
  dailyMissionsLst.dailyMissionsList.push_back(std::move(set));
  SaveDailyMissionsToMemory();
}

bool DailyMissionManager::SaveDailyMissionsToMemory() {
  KeyValueStore* kv = store();
  if (!kv || !initialised_) {
    Log::warning("DailyMissionManager: no settings store or no day's set; the missions are not saved");
    return false;
  }
  if (keepStored_) {
    Log::warning("DailyMissionManager: not saving over the stored missions that could not be kept (see above)");
    return false;
  }
  // flush runs only once setString has succeeded, and both must succeed for the save to count.
  if (kv->setString(keyDailyMission, writeJsonRecord(dailyMissionsLst)) && kv->flush()) return true;
  Log::error("DailyMissionManager: the daily missions could not be saved");
  return false;
}

DailyMissions* DailyMissionManager::GetDailyMissionsList(std::string_view id) {
  for (DailyMissions& set : dailyMissionsLst.dailyMissionsList)
    if (set.id == id) return &set;
  return nullptr;
}

void DailyMissionManager::CheckListDailyMissions(std::string_view id, std::int32_t versus, std::int32_t arcade,
                                                 std::int32_t survival, std::int32_t spin) {
  DailyMissions* set = GetDailyMissionsList(id);
  if (!set) {
    Log::warning("DailyMissionManager: no set \"" + std::string(id) + "\"; the progress is not counted");
    return;
  }
  for (std::size_t i = 0; i < set->infos.size(); ++i) {
    const std::string missionId = set->infos[i].id;
    // The fifth mission and unknown ids get 0, which leaves their count as it is. With versus 0,
    // arcade 1, survival 0 and spin 0, only m_Arcade moves on.
    const std::int32_t amount = missionId == "m_Versus"     ? versus
                                : missionId == "m_Arcade"   ? arcade
                                : missionId == "m_Survival" ? survival
                                : missionId == "m_Spin"     ? spin
                                                            : 0;
    set->CheckDailyMission(missionId, amount);
  }
  SaveDailyMissionsToMemory();
}

void DailyMissionManager::CheckDailyMissionFinishAll(std::string_view id) {
  DailyMissions* set = GetDailyMissionsList(id);
  if (!set) return;
  for (std::size_t i = 0; i < set->infos.size(); ++i) {
    const std::string missionId = set->infos[i].id;
    set->CheckDailyMission(missionId, missionId == kFinishAll ? 1 : 0);
  }
  SaveDailyMissionsToMemory();
}

bool DailyMissionManager::CheckFinishDailyMission() {
  DailyMissions* set = GetDailyMissionsList(dailymission_id);
  if (!set) return false;
  for (const DailyMissionInfo& m : set->infos)
    if (m.completed == 1) return true;
  return false;
}

bool DailyMissionManager::MarkClaimed(std::string_view missionId) {
  DailyMissions* set = GetDailyMissionsList(dailymission_id);
  DailyMissionInfo* m = set ? set->GetDailyMission(missionId) : nullptr;
  if (!m || m->completed != 1) return false;
  // Set before the call below, which writes the set out. Claiming m_Finish_All itself adds nothing
  // to it, since CheckDailyMission skips claimed missions. The other four claims take it from 0 to
  // 4 of 4, which makes it claimable in turn.
  m->completed = -1;
  CheckDailyMissionFinishAll(dailymission_id);  // saves
  return true;
}

void DailyMissionManager::describe(StateWriter& out) const {
  out.writeText("keyDailyMission", keyDailyMission);
  out.beginArray("missions");
  for (const DailyMissions& set : dailyMissionsLst.dailyMissionsList)
    for (const DailyMissionInfo& m : set.infos)
      out.writeText("", m.id + " " + std::to_string(m.current) + "/" + std::to_string(m.total) + " " +
                            std::to_string(m.completed));
  out.endArray();
}

}  // namespace tempest
