// The dialogue manager (registry accessor sDialogueManager), among the objects that
// survive scene loads.
//
// Dialogs. `createdDialogues` holds every dialog of the game in drawing order: each
// dialog is drawn over the ones before it and over every screen. The content layer's
// dialog list fills it once at start-up (AddDialogue); a dialog shows a title and a
// text through UIDialogue's display, so the manager includes none of them.
//
// Opening and closing. ShowDialogue(id, info) shows the dialog of `id` on top of the
// shown ones (`dialoguesQueue`, bottom first) unless it is the one last opened
// (`currentDialogue`, emptied by every close); HideDialogue closes the top one. The
// opener registers what the confirm button does (CallBack; CallBack2 for a second
// dialog over one that has an action); an action stays registered until replaced.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CSingleTons.h"
#include "foundation/DescriptionInfo.h"

namespace tempest {

// The shown dialogs' list: bottom first, top last.
struct DialogObject {
  std::vector<Ref<GameObject>> mList;

  void Add(GameObject& obj) { mList.emplace_back(&obj); }
  // Shows `obj` (with `info` on its display when given) and appends it, also when it
  // is listed already.
  void Show(GameObject& obj, const DescriptionInfo* info);
  // Hides the top dialog and removes it (its first occurrence); nothing when empty.
  void HideLastDialog();
  std::size_t size() const { return mList.size(); }
};

class DialogueManager : public SingletonOf<DialogueManager> {
 public:
  // The dialogs, in drawing order (AddDialogue).
  std::vector<Ref<GameObject>> createdDialogues;
  DialogObject dialoguesQueue;
  std::string currentDialogue;
  std::function<void()> mainCallBack;
  std::function<void()> subCallBack;

  // Dialogs draw from this canvas sorting order up, one step per dialog: over the
  // screens (UIManager::kFirstSortingOrder up).
  static constexpr int kFirstSortingOrder = 200;

  // Appends `dialog`, a root canvas: it becomes a hidden child of this manager's
  // object and draws over every dialog added before it.
  void AddDialogue(GameObject& dialog);
  // The first dialog whose name is `name` or the member name of `id`, compared
  // trimmed and upper-cased (FormatString); nullptr when there is none.
  GameObject* FindDialogue(std::string_view name) const;
  GameObject* FindDialogue(DialogueID id) const { return FindDialogue(enumName(id)); }

  // Opens the dialog of `dialogID`, showing `info` when given. The warning dialog
  // plays the warning sound. An id without a dialog is logged and opens nothing.
  void ShowDialogue(DialogueID dialogID, std::optional<DescriptionInfo> info = std::nullopt);
  void HideDialogue();
  void CallBack(std::function<void()> action) { mainCallBack = std::move(action); }
  void CallBack2(std::function<void()> action) { subCallBack = std::move(action); }
  void DoCallBack();
  void DoCallBack2();
  static std::string GetDialogueName(DialogueID id) { return GetEnumString(id); }

  // The top shown dialog, or nullptr.
  GameObject* TopDialogue() const;

  void Start() override;
  void describe(StateWriter& out) const override;
};

}  // namespace tempest
