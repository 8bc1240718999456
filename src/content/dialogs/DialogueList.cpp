#include "content/dialogs/DialogueList.h"

#include <string>

#include "platform/core/GameObject.h"
#include "shell/DialogueManager.h"

namespace tempest {

std::span<const DialogueEntry> DialogueList() { return {}; }

void BuildDialogues(DialogueManager& dialogs, std::span<const DialogueEntry> list) {
  for (const DialogueEntry& entry : list) {
    GameObject& dialog = entry.build(dialogs.gameObject().scene());
    dialog.setName(std::string(enumName(entry.id)));
    dialogs.AddDialogue(dialog);
  }
}

}  // namespace tempest
