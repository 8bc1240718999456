// The day's missions (the JSON text under "mDailyMission" + date): any bytes are a
// set or refused; a set read writes, reads back and writes again the same text, and
// the shape check never crashes; a set it accepts takes progress and claims.
#include <string>

#include "FuzzTarget.h"
#include "platform/json/JsonRecord.h"
#include "profile/DailyMissionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tempest;
  const std::string_view text = fuzz::Text(data, size);
  std::optional<DailyMissionsList> list = readJsonRecord<DailyMissionsList>(text);
  if (!list) return 0;
  const std::string written = writeJsonRecord(*list);
  const std::optional<DailyMissionsList> back = readJsonRecord<DailyMissionsList>(written);
  FUZZ_CHECK(back);
  FUZZ_CHECK(writeJsonRecord(*back) == written);
  if (!DailyMissionManager::IsWellFormed(*list)) return 0;
  for (DailyMissions& set : list->dailyMissionsList)
    for (std::size_t i = 0; i < set.infos.size(); ++i) {
      const std::string id = set.infos[i].id;
      set.CheckDailyMission(id, 1000000);
      FUZZ_CHECK(set.infos[i].current <= set.infos[i].total);
    }
  return 0;
}
