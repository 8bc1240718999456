/*
 * Closes the tutorial panel and, when the first fight is waiting, starts it.
 */
#include "shell/Dialogue_Tutorials.h"

#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/FightStart.h"

namespace tempest {

void Dialogue_Tutorials::Start() {
  const Ref<Dialogue_Tutorials> self(this);
  if (btnBack)
    btnBack->onClick.addListener([self] {
      if (self) self->Close();
    });
}

void Dialogue_Tutorials::Close() {
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
  UserManager* users = sUserManager();
  // Setting mIsShowTutorials below makes later closings stop here, so reopening the panel does not
  // start a fight again.
  if (!users || users->profiles.mIsShowTutorials || !users->profiles.mIsCompleteTutorial) return;
  users->profiles.mIsShowTutorials = true;
  users->SaveData();
  if (FightStart* fight = FightStart::Find()) fight->ReadyGoEffect();
}

}  // namespace tempest
