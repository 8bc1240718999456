#include "shell/Dialogue_QuitApp.h"

#include "shell/DialogueManager.h"

namespace tempest {

void Dialogue_QuitApp::Display(const DescriptionInfo& info) {
  if (txtContent) txtContent->text = info.content;
}

void Dialogue_QuitApp::Start() {
  if (btnOK)
    btnOK->onClick.addListener([] {
      if (DialogueManager* dialogs = sDialogueManager()) {
        dialogs->DoCallBack();
        dialogs->HideDialogue();
      }
    });
  if (btnCancel)
    btnCancel->onClick.addListener([] {
      if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
    });
}

}  // namespace tempest
