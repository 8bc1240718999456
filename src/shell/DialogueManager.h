// The dialogue manager (registry accessor sDialogueManager), among the objects that
// survive scene loads.
//
// Dialogs. `createdDialogues` holds every dialog of the game in drawing order: each
// dialog is drawn over the ones before it and over every screen. The content layer's
// dialog list fills it once at start-up (AddDialogue); a dialog shows a title and a
// text through UIDialogue's display, so the manager includes none of them.
//
// So far: the dialogs' registration; opening by id, the stack of shown dialogs and
// the confirm actions come with the menus.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/CSingleTons.h"

namespace tempest {

class DialogueManager : public SingletonOf<DialogueManager> {
 public:
  // The dialogs, in drawing order (AddDialogue).
  std::vector<Ref<GameObject>> createdDialogues;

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
};

}  // namespace tempest
