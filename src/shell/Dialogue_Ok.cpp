#include "shell/Dialogue_Ok.h"

#include "shell/DialogueManager.h"

namespace tempest {

void Dialogue_Ok::Start() {
  if (btnOK)
    btnOK->onClick.addListener([] {
      if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
    });
}

}  // namespace tempest
