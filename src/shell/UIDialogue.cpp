#include "shell/UIDialogue.h"

#include "shell/DialogueManager.h"

namespace tempest {

void UIDialogue::Display(const DescriptionInfo& info) {
  if (txtTitle) txtTitle->text = info.title;
  if (txtContent) txtContent->text = info.content;
}

void UIDialogue::OnDisable() {
  if (txtTitle) txtTitle->text.clear();
  if (txtContent) txtContent->text.clear();
}

void UIDialogue::Show(GameObject& dialog, const DescriptionInfo* info) {
  dialog.setActive(true);
  if (!info) return;
  for (UIDialogue* d : dialog.getComponents<UIDialogue>()) d->Display(*info);
}

void UIDialogue::OnBack() {
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
}

void UIDialogue::Back(GameObject& dialog) {
  if (UIDialogue* d = dialog.getComponent<UIDialogue>()) {
    d->OnBack();
    return;
  }
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
}

}  // namespace tempest
