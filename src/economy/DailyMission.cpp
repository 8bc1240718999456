/*
 * Presents one mission and pays its reward. The row keeps just the mission's id; a press looks the
 * mission up again in the manager's current set, so payment depends on the stored state and not on
 * what the widgets show. An open dialog is then asked to mark the claim, because it also refreshes
 * its rows and the home screen.
 */
#include "economy/DailyMission.h"

#include <charconv>

#include "economy/DialogueDailyMission.h"
#include "platform/app/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "profile/DailyMissionManager.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"

namespace tempest {

void DailyMission::UpdateDailyMission(const DailyMissionInfo& info) {
  id = info.id;
  if (txtDescription) txtDescription->text = info.description;
  if (txtProgress) txtProgress->text = std::to_string(info.current) + "/" + std::to_string(info.total);
  // Any reward type other than "diamond" counts as zeni, both here and in the payment.
  const bool diamond = info.rewardType == "diamond";
  if (iconDiamond) iconDiamond->setActive(diamond);
  if (iconZeni) iconZeni->setActive(!diamond);
  if (txtValueReward) txtValueReward->text = std::to_string(info.reward);
  // A completed value of 1 means ready to claim and -1 means already claimed; with other values
  // the label reads CLAIM but the button cannot be pressed.
  if (btnClaim) btnClaim->interactable = info.completed == 1;
  if (txtClaim) txtClaim->text = info.completed == -1 ? "CLAIMED" : "CLAIM";
}

void DailyMission::Start() {
  if (btnClaim)
    btnClaim->onClick.addListener([self = Ref<DailyMission>(this)] {
      if (self) self->btnClaimClick();
    });
}

void DailyMission::btnClaimClick() {
  if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
  DailyMissionManager* missions = sDailyMissionManager();
  UserManager* users = sUserManager();
  DailyMissions* set = missions ? missions->GetDailyMissionsList(missions->dailymission_id) : nullptr;
  const DailyMissionInfo* info = set ? set->GetDailyMission(id) : nullptr;
  if (!info || info->completed != 1 || !users) return;  // a second press pays nothing
  // The amount is the mission's own (the row shows the same number).
  const std::int32_t n = info->reward;
  const bool diamond = info->rewardType == "diamond";
  std::string text;
  {
    StoreBatch batch(Engine::current().store());  // paid and claimed together
    if (diamond) users->profiles.UpdateDiamond(n);
    else users->profiles.UpdateZeni(n);
    if (DialogueDailyMission* dialog = sDialogueDailyMission()) dialog->OnClaimedReward(id);
    else missions->MarkClaimed(id);
  }
  if (DialogueManager* dialogs = sDialogueManager())
    dialogs->ShowDialogue(DialogueID::dialogue_ok,
                          DescriptionInfo("", "You claimed " + std::to_string(n) + (diamond ? " Diamond!" : " Zeni!")));
  // Set directly as well, because without the dialog no refresh of the rows takes place.
  if (btnClaim) btnClaim->interactable = false;
  if (txtClaim) txtClaim->text = "CLAIMED";
}

}  // namespace tempest
