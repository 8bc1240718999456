// The mode screen `selectmode` (registry accessor sSelectMode): five mode buttons, the
// chosen mode's title and description, the difficulty button and the reward a win
// pays at that difficulty, the player's zeni and diamonds, and the next button.
//
// The chosen mode lives in the profile as mSelectedMode, a copy of one `modeInfos`
// record that is written again at every change (mode or difficulty), so the profile
// always holds what is shown. This screen does not save: the choice reaches storage
// with the next save of the profile (fighter selection saves before every fight).
// The screen is kept for the whole run: its first showing selects versus, later
// showings keep the last choice, and each mode keeps its own difficulty.
//
// The next button opens fighter selection; in tournament mode with a tournament under
// way it goes on with that tournament instead (at the same difficulty), or asks
// whether to reset it (at another).
#pragma once

#include <array>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "profile/ModeInfo.h"
#include "shell/UIScreen.h"

namespace tempest {

class SelectMode : public SingletonOf<SelectMode, UIScreen> {
 public:
  // --- scene data ---
  std::vector<ModeInfo> modeInfos;          // one record per mode, in Mode value order
  std::vector<Ref<Button>> buttons;         // button i selects the mode of value i
  std::vector<Ref<GameObject>> chosenMarks;  // mark i shows while mode i is chosen
  Ref<Text> txtTitle, txtDetail;
  Ref<Button> btnDifficulty;
  Ref<Text> txtDifficulty;
  Ref<GameObject> imgReward;                // the reward's icon and amount
  Ref<Text> txtValueReward;
  std::array<Ref<GameObject>, 2> rewardSpr;  // 0 the diamond icon, 1 the zeni icon
  Ref<Text> txtZeni, txtDiamond;
  Ref<Button> btnNext;

  // --- state ---
  ModeInfo* selectedMode = nullptr;  // one of modeInfos
  std::int32_t currDiff_id = 0;

  void Start() override;
  void OnShown(const ScreenShown& shown) override;

  void UpdateModeInfo(Mode mode_id);
  void ChangeDifficulty();
  void UpdateDifficulty();
  void ButtonStatus(const Button* btn);
  void Training(bool status);
  void UpdateTopBar();
  // The next button: the tournament check, else fighter selection.
  void NextClick();

  void describe(StateWriter& out) const override;

 private:
  void FirstStart();
  void WriteProfile();
  bool started_ = false;
};

}  // namespace tempest
