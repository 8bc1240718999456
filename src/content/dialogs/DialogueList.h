// The game's dialogs, in drawing order: the one place that lists them. A dialog
// later in the list is drawn over the ones before it, and every dialog over every
// screen. Each entry is a dialog's DialogueID and the builder of its root canvas.
#pragma once

#include <span>

#include "content/kit/BuildList.h"

namespace tempest {

class DialogueManager;

using DialogueEntry = BuildEntry<DialogueID>;

std::span<const DialogueEntry> DialogueList();

// Builds every dialog of `list` in its order in the manager's scene, names each by
// the member name of its id and adds it to the manager (hidden).
void BuildDialogues(DialogueManager& dialogs, std::span<const DialogueEntry> list = DialogueList());

}  // namespace tempest
