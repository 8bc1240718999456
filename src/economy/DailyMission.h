// One row of the daily-missions dialog: the mission's text, its progress, its reward
// with the currency's icon, and the claim button (pressable only while the mission
// is finished and unclaimed).
#pragma once

#include <string>

#include "foundation/CSingleTons.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "profile/DailyMissionInfo.h"

namespace tempest {

class DailyMission : public ComponentOf<DailyMission, CSingleTons> {
 public:
  Ref<Text> txtDescription, txtProgress, txtValueReward, txtClaim;  // scene data
  Ref<Button> btnClaim;
  Ref<GameObject> iconZeni, iconDiamond;
  std::string id;

  void UpdateDailyMission(const DailyMissionInfo& info);
  // Pays the row's reward and marks the mission claimed, in one commit of the
  // store: a run killed during a claim has paid and claimed, or neither.
  void btnClaimClick();

  void Start() override;
};

}  // namespace tempest
