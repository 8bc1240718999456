/*
 * Runs the dialog for a lost tournament fight. OnEnable fills in the texts and decides whether a
 * rebirth is offered, and the buttons wired in Start either revive the fighter and close the
 * dialog or leave and settle the match. The stage is read from the profile's bracket: an empty
 * final list means the semifinal was lost.
 */
#include "modes/ResultLoseTournament.h"

#include "modes/ResultRules.h"
#include "platform/log/Log.h"
#include "shell/Ref_GameObjects.h"
#include "shell/TournamentProgress.h"

namespace tempest {

namespace {
template <class W>
void setShown(const Ref<W>& widget, bool shown) {
  if (widget) widget->gameObject().setActive(shown);
}
}  // namespace

void ResultLoseTournament::Start() {
  const Ref<ResultLoseTournament> self(this);
  auto attach = [&](const Ref<Button>& b, void (ResultLoseTournament::*action)()) {
    if (b)
      b->onClick.addListener([self, action] {
        if (self) (self.get()->*action)();
      });
  };
  attach(btnTournament, &ResultLoseTournament::TournamentClick);
  attach(btnRebornWatchAds, &ResultLoseTournament::RebornWatchAdsClick);
  attach(btnRebornByDiamond, &ResultLoseTournament::RebornByDiamondClick);
}

void ResultLoseTournament::OnEnable() {
  const Ref_GameObjects* root = sRefObjects();
  const UserManager* users = sUserManager();
  if (!root || !root->isComplete || !users) return;
  const CGame* game = sGame();
  // Without a fight there is nobody to revive, so both offers are hidden; the tournament button is
  // left as it is and still leads out.
  if (!game || !game->myCharacter) {
    Log::warning("Error no fight to offer a rebirth in (the match data is missing)");
    setShown(btnRebornWatchAds, false);
    setShown(btnRebornByDiamond, false);
  } else {
    const bool reborn = result::playerReborn();
    setShown(btnRebornWatchAds, !reborn);
    setShown(btnRebornByDiamond, !reborn);
    if (txtInfoReborn) txtInfoReborn->text = reborn ? "You were dead!!!" : "Do you want to reborn?";
  }
  if (txtRoundValue)
    txtRoundValue->text = users->profiles.final.empty() ? "TOURNAMENT SEMI FINAL" : "TOURNAMENT FINAL";
}

void ResultLoseTournament::QuitTournament() {
  const UserManager* users = sUserManager();
  if (!users) return;
  const UserInformation& p = users->profiles;
  // A filled final alone means the final is still to be settled; with a winner as well, a second
  // call must not report another defeat.
  if (!p.final.empty() && !p.winner.empty()) return;  // already decided
  if (TournamentProgress* bracket = TournamentProgress::Find()) bracket->PlayerMatchOver(-1);
  else Log::warning("ResultLoseTournament: no tournament screen; the lost match is not settled");
}

void ResultLoseTournament::TournamentClick() {
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
  if (UIManager* ui = sUIManager()) ui->LoadMainMenuScene();  // the tournament screen comes back on top
  QuitTournament();
}

void ResultLoseTournament::RebornWatchAdsClick() {
  // No video is shown for this one: being connected is enough.
  if (!result::connected()) return;
  if (CGame* game = sGame()) game->RebornMyCharacter(result::kRebirthByVideoRate);
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
}

void ResultLoseTournament::RebornByDiamondClick() {
  // False means that nothing was spent, so the dialog stays open with its other buttons.
  if (!result::rebornByDiamond()) return;
  if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
}

}  // namespace tempest
