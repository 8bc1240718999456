/*
 * Works the pause dialog against the player's profile. OnEnable copies the music and sound
 * settings into the two state flags, and each switch then flips its flag, writes it back, has the
 * sound manager update and saves. Start binds the buttons. Resume and Quit both close the dialog
 * and restore the time scale, and Quit goes on to the menus and, in a tournament, reports the
 * fight.
 */
#include "shell/Dialog_Pause.h"

#include "platform/time/Time.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/Ref_GameObjects.h"
#include "shell/SoundManager.h"
#include "shell/TournamentProgress.h"
#include "shell/UIManager.h"

namespace tempest {

namespace {
void showIf(const Ref<GameObject>& mark, bool shown) {
  if (mark) mark->setActive(shown);
}
}  // namespace

void Dialog_Pause::OnEnable() {
  const Ref_GameObjects* root = sRefObjects();
  const UserManager* users = sUserManager();
  // Until start-up is complete the flags and marks keep the values they already have.
  if (!root || !root->isComplete || !users) return;
  bgMusicState = users->profiles.mBGMusic == 1;
  soundState = users->profiles.mSound == 1;
  showIf(bgMusicChecker, bgMusicState);
  showIf(soundChecker, soundState);
  if (txtQuit) txtQuit->text = users->profiles.mSelectedMode.mode_id == Mode::tournament ? "QUIT TOURNAMENT" : "EXIT";
}

void Dialog_Pause::Start() {
  const Ref<Dialog_Pause> self(this);
  auto attach = [&](const Ref<Button>& b, void (Dialog_Pause::*action)()) {
    if (b)
      b->onClick.addListener([self, action] {
        if (self) (self.get()->*action)();
      });
  };
  attach(btnBgMusicChange, &Dialog_Pause::BgMusicChange);
  attach(btnSoundChange, &Dialog_Pause::SoundChange);
  attach(btnResume, &Dialog_Pause::Resume);
  attach(btnQuit, &Dialog_Pause::Quit);
}

void Dialog_Pause::BgMusicChange() {
  UserManager* users = sUserManager();
  if (!users) return;
  // The flip starts from the flag, not from the profile, so it relies on OnEnable having read the
  // setting; on becomes 0 in the profile, off becomes 1.
  bgMusicState = !bgMusicState;
  users->profiles.mBGMusic = bgMusicState ? 1 : 0;
  if (SoundManager* sound = sSoundManager()) sound->UpdateBGMusic();
  showIf(bgMusicChecker, bgMusicState);
  users->SaveData();
}

void Dialog_Pause::SoundChange() {
  UserManager* users = sUserManager();
  if (!users) return;
  soundState = !soundState;
  users->profiles.mSound = soundState ? 1 : 0;
  if (SoundManager* sound = sSoundManager()) sound->UpdateSound();
  showIf(soundChecker, soundState);
  users->SaveData();
}

void Dialog_Pause::Resume() {
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
  Time::setTimeScale(1.0);
}

void Dialog_Pause::Quit() {
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
  // A scale left at 0 would also hold up the next fight, since LoadingBar fills by game time.
  Time::setTimeScale(1.0);
  UIManager* ui = sUIManager();
  if (ui) ui->LoadMainMenuScene();
  // Leaving a tournament fight counts as losing it: the bracket goes on without the
  // player (the tournament screen is back on top).
  const UserManager* users = sUserManager();
  if (ui && users && users->profiles.mSelectedMode.mode_id == Mode::tournament)
    if (TournamentProgress* bracket = TournamentProgress::Find()) bracket->PlayerMatchOver(-1);
}

}  // namespace tempest
