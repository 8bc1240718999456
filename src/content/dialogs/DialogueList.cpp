#include "content/dialogs/DialogueList.h"

#include <string>

#include "content/dialogs/FightDialogs.h"
#include "content/dialogs/ResultDialogs.h"
#include "content/dialogs/StandardDialogs.h"
#include "platform/core/GameObject.h"
#include "shell/DialogueManager.h"

namespace tempest {

namespace {

constexpr DialogueEntry kDialogues[] = {
    {DialogueID::dialogue_pause, &BuildPauseDialog},
    {DialogueID::dialogue_tutorials, &BuildTutorialsDialog},
    // The results: under the messages they open (dialogue_ok).
    {DialogueID::dialogue_resultsinglemode, &BuildResultSingleModeDialog},
    {DialogueID::dialogue_resulttournamentlose, &BuildResultLoseTournamentDialog},
    {DialogueID::dialogue_ok, &BuildOkDialog},
    {DialogueID::dialogue_quitgame, &BuildQuitDialog},
};

}  // namespace

std::span<const DialogueEntry> DialogueList() { return kDialogues; }

void BuildDialogues(DialogueManager& dialogs, std::span<const DialogueEntry> list) {
  for (const DialogueEntry& entry : list) {
    GameObject& dialog = entry.build(dialogs.gameObject().scene());
    dialog.setName(std::string(enumName(entry.id)));
    dialogs.AddDialogue(dialog);
  }
}

}  // namespace tempest
