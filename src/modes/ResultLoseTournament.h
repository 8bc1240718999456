// The defeat in a tournament fight (dialog dialogue_resulttournamentlose), opened
// over the battle by the HUD once the lose banner has gone: it names the stage lost,
// offers one rebirth (5 diamonds, or free while connected) or returns to the
// tournament screen, where the bracket goes on without the player.
#pragma once

#include "foundation/CSingleTons.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "shell/UIDialogue.h"

namespace tempest {

class ResultLoseTournament : public SingletonOf<ResultLoseTournament, UIDialogue> {
 public:
  // --- scene data ---
  Ref<Text> txtRoundValue, txtInfoReborn;
  Ref<Button> btnTournament, btnRebornWatchAds, btnRebornByDiamond;

  void Start() override;
  void OnEnable() override;
  // Back returns to the tournament, as its button does.
  void OnBack() override { TournamentClick(); }

  // The lost match is settled: the semifinals decided and the final drawn, or the
  // final decided (TournamentProgress, -1: the player lost).
  void QuitTournament();

  void TournamentClick();
  void RebornWatchAdsClick();
  void RebornByDiamondClick();
};

}  // namespace tempest
