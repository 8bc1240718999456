/*
 * Runs the loading screen between the menus and a fight. LoadingBar counts up each frame and, once
 * full, calls Loading::TapToContinue, which swaps the bar for the tap control. OnTap then resets
 * the screen, moves to gameplay and starts the fight or opens the tutorial. The bar's own OnEnable
 * empties it, so UpdateInfoLoading works by switching the bar object off and on.
 */
#include "shell/Loading.h"

#include "platform/app/Engine.h"
#include "platform/time/Time.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/FightStart.h"
#include "shell/Ref_GameObjects.h"
#include "shell/UIManager.h"

namespace tempest {

Loading* CSingleTons::sLoading() { return Loading::Instance(); }

// --- the bar ---

void LoadingBar::OnEnable() {
  percent = 0;
  if (handling) handling->sizeDelta.x = 0;
}

void LoadingBar::Update() {
  if (percent >= maximumPercent) return;
  percent += static_cast<float>(Time::deltaTime()) * kPercentPerSecond;
  OnHandling();
}

void LoadingBar::OnHandling() {
  // Clamping makes the equality test below exact: 99 plus 3 becomes 100, the width is full and
  // OnComplete runs; Update then returns early, so it runs once per fill.
  if (percent > maximumPercent) percent = maximumPercent;
  if (handling && maximumPercent > 0) handling->sizeDelta.x = maximumWidth * percent / maximumPercent;
  if (percent == maximumPercent) OnComplete();
}

void LoadingBar::OnComplete() {
  if (Loading* loading = sLoading()) loading->TapToContinue();
}

// --- the screen ---

namespace {

// The reference is taken by value and tested after the wait, as the screen may be gone by then.
Routine WhenStarted(Ref<Loading> loading) {
  auto started = [] {
    const Ref_GameObjects* root = CSingleTons::sRefObjects();
    return root && root->isComplete;
  };
  co_await WaitUntil(started);
  if (loading) loading->UpdateInfoLoading();
}

}  // namespace

void Loading::Start() {
  const Ref<Loading> self(this);
  if (btnTapToContinue)
    btnTapToContinue->onClick.addListener([self] {
      if (self) self->OnTap();
    });
  descriptions = {
      {"TIPS", "Tips: Use CHARGE KI to start charging KI."},
      {"TIPS", "Tips: Hit enemy to increase your KI."},
      {"TIPS", "Tips: BOOSTER DAMAGE to increase your damage more 30%."},
      {"TIPS", "Tips: BOOSTER FULL KI to full ki in battle."},
  };
  const Ref_GameObjects* root = sRefObjects();
  if (root && root->isComplete) UpdateInfoLoading();
  else startCoroutine(WhenStarted(self));
}

void Loading::UpdateInfoLoading() {
  if (gLoadingBar) {
    // Shown again, the bar starts from empty.
    gLoadingBar->setActive(false);
    gLoadingBar->setActive(true);
  }
  if (gTapToContinue) gTapToContinue->setActive(false);
  if (txtTips && !descriptions.empty()) {
    txtTips->setEnabled(true);
    const int i = Engine::current().random().range(0, static_cast<int>(descriptions.size()));
    txtTips->text = descriptions[static_cast<std::size_t>(i)].content;
  }
}

void Loading::TapToContinue() {
  if (gLoadingBar) gLoadingBar->setActive(false);
  if (gTapToContinue) gTapToContinue->setActive(true);
}

void Loading::OnTap() {
  // TapToContinue left the bar inactive, so without this call the next showing would have no bar
  // to fill.
  UpdateInfoLoading();
  UIManager* ui = sUIManager();
  if (ui) {
    ui->HideLoadingScreen();
    ui->NextScreen(ButtonID::gameplay);
  }
  const UserManager* users = sUserManager();
  const bool firstFight = users && !users->profiles.mIsShowTutorials && users->profiles.mIsCompleteTutorial;
  DialogueManager* dialogs = sDialogueManager();
  // Without a tutorial panel to close, nothing would start the fight, so a missing one falls
  // through to the direct start.
  if (firstFight && dialogs && dialogs->FindDialogue(DialogueID::dialogue_tutorials)) {
    dialogs->ShowDialogue(DialogueID::dialogue_tutorials);
  } else if (FightStart* fight = FightStart::Find()) {
    fight->ReadyGoEffect();
  }
}

}  // namespace tempest
