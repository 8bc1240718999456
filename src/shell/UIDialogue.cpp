/*
 * Fills, empties and closes a dialog, and turns its buttons' step lists into calls on the dialogue
 * manager. Show makes the object visible before any text is set, and OnDisable clears the texts
 * when it is hidden. Wire stores a list of steps on a button, and a click passes them one by one
 * to Run.
 */
#include "shell/UIDialogue.h"

#include <vector>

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
  if (info)
    for (UIDialogue* d : dialog.getComponents<UIDialogue>()) d->Display(*info);
  // A separate pass, so every component has its texts before the first OnShown runs.
  for (UIDialogue* d : dialog.getComponents<UIDialogue>()) d->OnShown();
}

void UIDialogue::Run(std::initializer_list<DialogStep> steps) {
  for (DialogStep step : steps) {
    // Fetched again for each step: if an action leaves no manager, the remaining steps are
    // dropped.
    DialogueManager* dialogs = sDialogueManager();
    if (!dialogs) return;
    switch (step) {
      case DialogStep::close: dialogs->HideDialogue(); break;
      case DialogStep::confirm: dialogs->DoCallBack(); break;
      case DialogStep::confirm2: dialogs->DoCallBack2(); break;
    }
  }
}

void UIDialogue::Wire(Button* button, std::initializer_list<DialogStep> steps) {
  if (!button) return;
  // The steps are copied into a vector because an initializer_list does not own its elements,
  // which are gone by the time of a click.
  button->onClick.addListener([list = std::vector<DialogStep>(steps)] {
    for (DialogStep step : list) Run({step});
  });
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
