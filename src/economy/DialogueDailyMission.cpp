#include "economy/DialogueDailyMission.h"

#include "economy/Home.h"
#include "profile/DailyMissionManager.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"

namespace tempest {

DialogueDailyMission* CSingleTons::sDialogueDailyMission() { return DialogueDailyMission::Instance(); }

void DialogueDailyMission::Start() {
  if (btnExit)
    btnExit->onClick.addListener([] {
      if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
      if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
    });
  UpdateListDailyMissions();
}

void DialogueDailyMission::UpdateListDailyMissions() {
  DailyMissionManager* missions = sDailyMissionManager();
  DailyMissions* set = missions ? missions->GetDailyMissionsList(dailymission_id) : nullptr;
  for (std::size_t i = 0; i < dailyMissions.size(); ++i) {
    if (!dailyMissions[i]) continue;
    const bool has = set && i < set->infos.size();
    dailyMissions[i]->gameObject().setActive(has);
    if (has) dailyMissions[i]->UpdateDailyMission(set->infos[i]);
  }
}

void DialogueDailyMission::OnClaimedReward(const std::string& missionId) {
  DailyMissionManager* missions = sDailyMissionManager();
  if (!missions) return;
  missions->MarkClaimed(missionId);  // saves
  UpdateListDailyMissions();
  if (Home* home = sHome()) home->ShowMissionDot(missions->CheckFinishDailyMission());
}

}  // namespace tempest
