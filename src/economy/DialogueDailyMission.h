// The daily-missions dialog (dialogue_dailymission; registry accessor
// sDialogueDailyMission): one row per mission of the day's set, refilled each time
// the dialog is shown and after every claim. Its rows are scene data, one per
// mission in the set's order.
#pragma once

#include <string>
#include <vector>

#include "economy/DailyMission.h"
#include "shell/UIDialogue.h"

namespace tempest {

class DialogueDailyMission : public SingletonOf<DialogueDailyMission, UIDialogue> {
 public:
  std::vector<Ref<DailyMission>> dailyMissions;  // scene data: the rows
  std::string dailymission_id = "dailymission";
  Ref<Button> btnExit;

  void UpdateListDailyMissions();
  // The mission is claimed: the fifth mission advances, the rows and home's dot follow.
  void OnClaimedReward(const std::string& missionId);

  void Start() override;
  void OnEnable() override { UpdateListDailyMissions(); }
};

}  // namespace tempest
