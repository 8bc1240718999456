/*
 * Pairs each listed dialog id with the function that builds it and runs such a table against a
 * DialogueManager; the table holds only function pointers, so nothing is built until
 * BuildDialogues runs.
 */
#include "content/dialogs/DialogueList.h"

#include "content/dialogs/Dialogs.h"
#include "content/dialogs/MissionDialog.h"
#include "content/dialogs/ResultDialogs.h"
#include "content/screens/BoosterDialog.h"
#include "shell/DialogueManager.h"

namespace tempest {

namespace {

// A dialog that opens another must stand before it, or the message would come up behind its
// opener. That is why the booster, result and mission rows precede dialogue_ok.
constexpr DialogueEntry kDialogues[] = {
    {DialogueID::dialogue_pause, &BuildPauseDialog},
    {DialogueID::dialogue_tutorials, &BuildTutorialsDialog},
    // Under the messages and offers it opens (dialogue_ok, the watch-ads offer).
    {DialogueID::dialogue_booster, &BuildBoosterDialog},
    // The results: under the messages they open (dialogue_ok).
    {DialogueID::dialogue_resultsinglemode, &BuildResultSingleModeDialog},
    {DialogueID::dialogue_resulttournamentlose, &BuildResultLoseTournamentDialog},
    {DialogueID::dialogue_dailymission, &BuildDailyMissionDialog},  // under its claim messages
    {DialogueID::dialogue_ok, &BuildOkDialog},
    {DialogueID::dialogue_quitgame, &BuildQuitDialog},
    {DialogueID::dialogue_confirm, &BuildConfirmDialog},
    {DialogueID::dialogue_yes_no, &BuildYesNoDialog},
    {DialogueID::dialogue_selectavatar, &BuildSelectAvatarDialog},
    {DialogueID::dialogue_claimreward, &BuildClaimRewardDialog},
    {DialogueID::dialogue_gospin, &BuildGoSpinDialog},
    {DialogueID::dialogue_warningzenipack, &BuildWarningZeniDialog},
    {DialogueID::dialogue_warningdiamondpack, &BuildWarningDiamondDialog},
    {DialogueID::dialogue_watchAds_luckyspin, &BuildWatchAdsLuckySpinDialog},
    {DialogueID::dialogue_watchads_shop, &BuildWatchAdsShopDialog},
    {DialogueID::warning, &BuildWarningDialog},
};

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run.
std::span<const DialogueEntry> DialogueList() { return kDialogues; }

// The scene is taken from the manager's own object, so the manager and its dialogs share one
// scene.
void BuildDialogues(DialogueManager& dialogs, std::span<const DialogueEntry> list) {
  buildAll(dialogs.gameObject().scene(), list, [&](GameObject& dialog) { dialogs.AddDialogue(dialog); });
}

}  // namespace tempest
