/*
 * Shows the outcome of a single fight and holds its reward until the player leaves. Each opening
 * runs Init, which resets the multiplier and lets CheckWin or CheckLose set valueReward. A
 * finished video arrives as a "VideoWatches" message, and valAd tells whether it doubles the
 * reward or revives the fighter. MenuClick pays valueReward times multiply, so both must be
 * settled by then.
 */
#include "modes/ResultSingleMode.h"

#include "modes/ResultRules.h"
#include "platform/core/StateWriter.h"
#include "platform/log/Log.h"
#include "profile/DailyMissionManager.h"
#include "services/Rewarded_Ad_Ref.h"
#include "shell/Ref_GameObjects.h"

namespace tempest {

namespace {

template <class W>
void setShown(const Ref<W>& widget, bool shown) {
  if (widget) widget->gameObject().setActive(shown);
}
void setShown(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->setActive(shown);
}

}  // namespace

void ResultSingleMode::Awake() {
  const Ref<ResultSingleMode> self(this);
  // The video's result comes back as a message to this object, not as a return value, so the
  // handler is registered in Awake, ahead of the buttons.
  onMessage("VideoWatches", [self](const MessageArgs&) {
    if (self) self->VideoWatches();
  });
}

void ResultSingleMode::Start() {
  const Ref<ResultSingleMode> self(this);
  auto attach = [&](const Ref<Button>& b, void (ResultSingleMode::*action)()) {
    if (b)
      b->onClick.addListener([self, action] {
        if (self) (self.get()->*action)();
      });
  };
  attach(btnMenu, &ResultSingleMode::MenuClick);
  attach(btnBonus, &ResultSingleMode::BonusClick);
  attach(btnRebornWatchAds, &ResultSingleMode::RebornWatchAdsClick);
  attach(btnRebornByDiamond, &ResultSingleMode::RebornByDiamondClick);
}

void ResultSingleMode::OnEnable() {
  // Made hidden during the start-up; shown only for results after it.
  const Ref_GameObjects* root = sRefObjects();
  if (!root || !root->isComplete) return;
  UpdateTopBar();
  Init();
}

void ResultSingleMode::UpdateTopBar() {
  const UserManager* users = sUserManager();
  if (!users) return;
  if (txtZeni) txtZeni->text = std::to_string(users->profiles.mZeni);
  if (txtDiamond) txtDiamond->text = std::to_string(users->profiles.mDiamond);
}

void ResultSingleMode::Init() {
  // The dialog can open again after a rebirth, so a doubling from the earlier result must not
  // carry over.
  multiply = 1;
  if (txtBonusReward) txtBonusReward->text = "x0";
  const CGame* game = sGame();
  if (!game || !game->myCharacter || !sUserManager()) {
    // The dialog stays open: the menu button still leaves.
    Log::warning("Error no fight to show the result of (the match data is missing)");
    valueReward = 0;
    setShown(btnBonus, false);
    setShown(btnRebornWatchAds, false);
    setShown(btnRebornByDiamond, false);
    return;
  }
  // A fight without a winner counts as a defeat; the null test also keeps a missing winner from
  // being compared with the player.
  if (game->mWinner && game->mWinner == game->myCharacter) CheckWin();
  else CheckLose();
  // This has to follow CheckWin or CheckLose, which set valueReward. A loss outside survival gives
  // 0 and so hides the bonus button.
  setShown(btnBonus, valueReward > 0);
}

void ResultSingleMode::CheckWin() {
  const UserInformation& p = sUserManager()->profiles;
  if (panelbg) {
    panelbg->picture = winbg;
    panelbg->color = winColor;
  }
  setShown(txtWin, true);
  setShown(txtLose, false);
  const std::int32_t base = p.mSelectedMode.currDiff.valueReward;
  // In survival a base of 10 won in round 3 gives 30; in the other modes it stays 10.
  valueReward = p.mSelectedMode.mode_id == Mode::survival ? base * sGame()->roundSurvival : base;
  if (txtValueReward) txtValueReward->text = "x" + std::to_string(valueReward);
  setShown(btnRebornWatchAds, false);
  setShown(btnRebornByDiamond, false);
}

void ResultSingleMode::CheckLose() {
  const UserInformation& p = sUserManager()->profiles;
  if (panelbg) {
    panelbg->picture = losebg;
    panelbg->color = loseColor;
  }
  setShown(txtWin, false);
  setShown(txtLose, true);
  const std::int32_t base = p.mSelectedMode.currDiff.valueReward;
  // The round that was lost is not paid: a base of 10 lost in round 3 gives 20, and in round 1 it
  // gives 0. The max keeps a round counter of 0 from making the reward negative.
  valueReward = p.mSelectedMode.mode_id == Mode::survival ? base * std::max(0, sGame()->roundSurvival - 1) : 0;
  if (txtValueReward) txtValueReward->text = "x" + std::to_string(valueReward);
  const bool offer = !result::playerReborn();
  setShown(btnRebornWatchAds, offer);
  setShown(btnRebornByDiamond, offer);
}

// The game object is passed along as the receiver of the result. valAd must be set before this
// call, since VideoWatches reads it to choose what the video earned.
void ResultSingleMode::WatchvideoCaller() { CallRewardedAd(gameObject()); }

void ResultSingleMode::VideoWatches() {
  if (valAd == 1) {
    // The button is hidden so that the bonus is taken once per result. The bonus text shows the
    // extra amount: with a reward of 30 it reads x30, and the payout becomes 60.
    setShown(btnBonus, false);
    multiply = 2;
    if (txtBonusReward) txtBonusReward->text = "x" + std::to_string(valueReward);
  } else if (valAd == 2) {
    if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
    if (CGame* game = sGame()) game->RebornMyCharacter(result::kRebirthByVideoRate);
  }
}

void ResultSingleMode::GetRewardAndCheckDailyMission() {
  // The product is taken here and not earlier, so valueReward keeps the plain amount that the
  // dialog shows.
  if (UserManager* users = sUserManager()) users->profiles.UpdateZeni(valueReward * multiply);  // saves, also for 0
  CountFightForDailyMissions();
}

void ResultSingleMode::CountFightForDailyMissions() {
  // The daily missions count a finished fight, won or lost, once the player leaves
  // its result: versus (1, 0, 0, 0), arcade (0, 1, 0, 0), survival (0, 0, 1, 0);
  // other modes count nothing.
  DailyMissionManager* missions = sDailyMissionManager();
  const UserManager* users = sUserManager();
  if (!missions || !users) return;
  const Mode mode = users->profiles.mSelectedMode.mode_id;
  // Returning here keeps other modes from reaching the mission check with four zeros.
  if (mode != Mode::versus && mode != Mode::arcade && mode != Mode::survival) return;
  missions->CheckListDailyMissions(missions->dailymission_id, mode == Mode::versus ? 1 : 0,
                                   mode == Mode::arcade ? 1 : 0, mode == Mode::survival ? 1 : 0, 0);
}

void ResultSingleMode::MenuClick() {
  // The payout and the mission count come before the scene load, so the menu is requested with the
  // profile already up to date.
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
  GetRewardAndCheckDailyMission();
  if (UIManager* ui = sUIManager()) ui->LoadMainMenuScene();
}

void ResultSingleMode::BonusClick() {
  if (!result::connected()) return;
  valAd = 1;
  WatchvideoCaller();
}

void ResultSingleMode::RebornWatchAdsClick() {
  if (!result::connected()) return;
  valAd = 2;
  WatchvideoCaller();
}

void ResultSingleMode::RebornByDiamondClick() {
  if (!result::rebornByDiamond()) return;
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
}

void ResultSingleMode::describe(StateWriter& out) const {
  out.writeInt("valueReward", valueReward);
  out.writeInt("multiply", multiply);
}

}  // namespace tempest
