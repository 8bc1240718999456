/*
 * Keeps the game's dialogs and the stack of those now shown. AddDialogue fills the list that
 * FindDialogue searches; ShowDialogue looks a dialog up there and pushes it on dialoguesQueue, and
 * HideDialogue pops the top one. currentDialogue holds the last opened name to drop repeated
 * requests. The confirm actions are kept apart from the stack, so closing a dialog does not clear
 * them.
 */
#include "shell/DialogueManager.h"

#include <algorithm>

#include "foundation/StartupRoot.h"
#include "platform/core/StateWriter.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "shell/SoundManager.h"
#include "shell/UIDialogue.h"

namespace tempest {

DialogueManager* CSingleTons::sDialogueManager() { return DialogueManager::Instance(); }

void DialogObject::Show(GameObject& obj, const DescriptionInfo* info) {
  UIDialogue::Show(obj, info);
  mList.emplace_back(&obj);
}

void DialogObject::HideLastDialog() {
  if (mList.empty()) return;
  GameObject* last = mList.back().get();
  const auto first = std::find_if(mList.begin(), mList.end(), [&](const Ref<GameObject>& d) { return d.get() == last; });
  if (last) last->setActive(false);
  mList.erase(first);
}

void DialogueManager::AddDialogue(GameObject& dialog) {
  dialog.setParent(&gameObject(), false);
  dialog.setActive(false);
  // The order is taken before the dialog is appended, so the size is its own index: the first gets
  // 200, the third 202.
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

void DialogueManager::ShowDialogue(DialogueID dialogID, std::optional<DescriptionInfo> info) {
  const std::string name = GetDialogueName(dialogID);
  // A repeated request stops here, before the warning sound; after a close the name is empty and
  // the same dialog opens again.
  if (currentDialogue == name) return;
  currentDialogue = name;
  if (dialogID == DialogueID::warning)
    if (SoundManager* sound = sSoundManager()) sound->OnWarning();
  GameObject* dialog = FindDialogue(name);
  if (!dialog) {
    Log::error("DialogueManager: there is no dialog " + name);
    return;
  }
  // The pointer leads into this call's own parameter and is valid only until the call returns.
  dialoguesQueue.Show(*dialog, info ? &*info : nullptr);
}

void DialogueManager::HideDialogue() {
  currentDialogue.clear();
  dialoguesQueue.HideLastDialog();
}

void DialogueManager::DoCallBack() {
  if (mainCallBack) {
    auto action = mainCallBack;  // the action may register another
    action();
  }
}

void DialogueManager::DoCallBack2() {
  if (subCallBack) {
    // Run from a copy, because replacing subCallBack during the call would destroy the function
    // being run.
    auto action = subCallBack;
    action();
  }
}

GameObject* DialogueManager::TopDialogue() const {
  return dialoguesQueue.mList.empty() ? nullptr : dialoguesQueue.mList.back().get();
}

void DialogueManager::Start() {
  Log::info("DialogueManager -> start");
  reportStartupComplete(gameObject());
}

void DialogueManager::describe(StateWriter& out) const {
  out.writeText("currentDialogue", currentDialogue);
  out.beginArray("dialoguesQueue");
  for (const Ref<GameObject>& d : dialoguesQueue.mList) out.writeText("", d ? d->name() : "");
  out.endArray();
}

}  // namespace tempest
