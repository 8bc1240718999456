// The result of a versus, arcade or survival fight (dialog
// dialogue_resultsinglemode), opened over the battle by the HUD once the win or lose
// banner has gone. It shows the outcome and the zeni reward, doubles the reward for
// a rewarded video, offers one rebirth after a defeat (5 diamonds or a video) and
// pays out when the player leaves for the menu.
//
// The reward: base = the selected difficulty's valueReward, always in zeni. A win
// pays base (survival: base × enemies fought, all beaten); a loss pays nothing
// (survival: base × enemies beaten before the one who won). Nothing is paid before
// the player leaves: the payout is one save, so a game killed on this dialog
// restarts with the profile from before it.
//
// A rebirth revives the player's fighter in the running fight (CGame::
// RebornMyCharacter) and closes the dialog; the next end of the fight opens it again
// and recomputes the reward. A fighter once reborn (its isDead flag) is offered no
// second rebirth. A video that fails or is skipped pays nothing; the dialog stays.
#pragma once

#include <cstdint>

#include "foundation/CSingleTons.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "shell/UIDialogue.h"

namespace tempest {

class ResultSingleMode : public SingletonOf<ResultSingleMode, UIDialogue> {
 public:
  // --- scene data ---
  Ref<Image> panelbg;
  TexturePtr winbg, losebg;
  Color winColor = Color::white(), loseColor = Color::white();  // the background's tint with each
  Ref<GameObject> txtWin, txtLose;
  Ref<Text> txtValueReward, txtBonusReward;
  Ref<Button> btnMenu, btnBonus, btnRebornWatchAds, btnRebornByDiamond;
  Ref<Text> txtZeni, txtDiamond;

  // --- state ---
  std::int32_t valueReward = 0;
  std::int32_t multiply = 1;
  // What the pending rewarded video is for: 1 the bonus, 2 a rebirth. The game has
  // one result dialog, so this is kept on it rather than process-wide.
  std::int32_t valAd = 0;


  void Awake() override;
  void Start() override;
  void OnEnable() override;
  // Back leaves for the menu, as the menu button does.
  void OnBack() override { MenuClick(); }

  void Init();
  void CheckWin();
  void CheckLose();
  void UpdateTopBar();
  void WatchvideoCaller();
  void VideoWatches();
  void GetRewardAndCheckDailyMission();
  // The finished fight as the daily missions count it (versus, arcade, survival).
  void CountFightForDailyMissions();

  // --- buttons ---
  void MenuClick();
  void BonusClick();
  void RebornWatchAdsClick();
  void RebornByDiamondClick();

  void describe(StateWriter& out) const override;
};

}  // namespace tempest
