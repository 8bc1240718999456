// The daily-missions dialog (dialogue_dailymission; registry accessor
// sDialogueDailyMission): one row per mission of the day's set, refilled each time
// the dialog is shown and after every claim. Its rows are scene data, one per
// mission in the set's order. Shown after the start-up, its panel (m_base) slides
// in from below in 0.5 s; the exit button slides it out, then closes the dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/DailyMission.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "shell/UIDialogue.h"

namespace tempest {

class DialogueDailyMission : public SingletonOf<DialogueDailyMission, UIDialogue> {
 public:
  std::vector<Ref<DailyMission>> dailyMissions;  // scene data: the rows
  std::string dailymission_id = "dailymission";
  Ref<Button> btnExit;
  Ref<RectTransform> m_base;  // scene data: the panel that slides
  static constexpr float kShownY = 0, kHiddenY = -950;
  static constexpr double kSlideSeconds = 0.5;

  void UpdateListDailyMissions();
  // The mission is claimed: the fifth mission advances, the rows and home's dot follow.
  void OnClaimedReward(const std::string& missionId);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Slide(float y, std::function<void()> then);
  Tween slide_;
};

}  // namespace tempest
