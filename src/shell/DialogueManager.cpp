#include "shell/DialogueManager.h"

#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace tempest {

DialogueManager* CSingleTons::sDialogueManager() { return DialogueManager::Instance(); }

void DialogueManager::AddDialogue(GameObject& dialog) {
  dialog.setParent(&gameObject(), false);
  dialog.setActive(false);
  if (Canvas* canvas = dialog.getComponent<Canvas>())
    canvas->sortingOrder = kFirstSortingOrder + static_cast<int>(createdDialogues.size());
  else
    Log::warning("dialog " + dialog.name() + " is not a canvas: it is never drawn");
  createdDialogues.emplace_back(&dialog);
}

GameObject* DialogueManager::FindDialogue(std::string_view name) const {
  const std::string wanted = FormatString(name);
  for (const Ref<GameObject>& dialog : createdDialogues)
    if (dialog && FormatString(dialog->name()) == wanted) return dialog.get();
  return nullptr;
}

}  // namespace tempest
