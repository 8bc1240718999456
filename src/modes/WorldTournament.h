// The world tournament screen (screen `world_tournament`, registry accessor
// sWorldTournament): a four-fighter knock-out of two semifinals and a final, shown
// as a bracket of portraits with the reward and the buttons fight, quit, claim and
// back.
//
// The bracket lives in the profile (semifinal, final, winner, groupSemiFinal,
// groupFinal, mIsTournamentRegisted), so a tournament survives leaving the screen
// and restarting the game until the player quits it or claims its reward. Index 0
// of `semifinal` is the player's fighter; slots 0 and 1 meet, 2 and 3 meet. The
// player's own matches are fought; every other match is a coin toss of the engine's
// random source.
//
// The first showing after a join (fighter selection filled `semifinal`) registers
// the tournament and draws the semifinals; the fight button loads the fight. The
// end of the player's fight arrives as PlayerMatchOver (TournamentProgress): from
// the HUD after a win, from the defeat dialog or the pause dialog after a loss.
// Each bracket step is saved as one commit, so a game killed meanwhile restarts
// from before or after the step, never from half of it; the claim pays and ends
// the tournament in one commit too.
//
// A saved bracket that names an unknown fighter (an edited or old save) is mended
// when the screen is shown: the unknown opponent is replaced by a fighter not in
// the bracket (logged); a bracket that cannot be played (no player's fighter, the
// wrong number of fighters) is ended (logged), and the player joins a new one.
//
// Within a run the bracket's records are values: the final holds copies of the
// semifinal winners' records, as a restarted game reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CSingleTons.h"
#include "modes/CharacterTournament.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "profile/MatchInRound.h"
#include "shell/TournamentProgress.h"
#include "shell/UIScreen.h"

namespace tempest {

struct UserInformation;

class WorldTournament : public SingletonOf<WorldTournament, UIScreen>,
                        public Implements<TournamentProgress, WorldTournament> {
 public:
  // --- scene data ---
  std::vector<Ref<CharacterTournament>> semifinal;  // 4 slots, in the order of the profile's list
  std::vector<Ref<CharacterTournament>> final;      // 2 slots
  Ref<CharacterTournament> winner;
  Ref<Button> btnFight, btnQuit, btnClaim, btnBack;
  Ref<Text> txtQuantityReward;
  std::vector<Ref<GameObject>> rewardSpr;  // the reward's icon: 0 the diamond, 1 the zeni one, one shown
  // Makes a fighter's portrait by member name (kept once made); none: no pictures.
  std::function<TexturePtr(const std::string&)> makePortrait;

  // --- state ---
  std::string rewardStr;  // the claim message
  bool go_On = true;      // the player takes part in the current stage

  void Start() override;
  void OnShown(const ScreenShown& shown) override;

  // --- TournamentProgress ---
  void PlayerMatchOver(std::int32_t playerWin) override;

  // --- the bracket ---
  void ShowSemiFinal();
  void ShowFinal(std::int32_t playerWin);
  void ShowChampionWinner(std::int32_t playerWin);
  void Init();
  void EndTournament();
  void GetReward();
  void ShowReward();

  void GenerateResult(CharacterInformation& A, CharacterInformation& B);
  void ResultMatchPvsE(CharacterInformation& P, CharacterInformation& E, std::int32_t playerWin);
  static void UpdateResultAB(CharacterInformation& winnerInfo, CharacterInformation& loser);
  static void GenerateResultFromAB(MatchInRound& m);
  void GenerateResultFromGroup(std::vector<MatchInRound>& result, std::int32_t playerWin);
  void GenerateResultAuto(std::vector<MatchInRound>& result);
  static void GenerateRoundFromAB(const std::vector<MatchInRound>& matches, std::vector<MatchInRound>& result);
  void GenerateFinal();
  void SetRound(const std::vector<MatchInRound>& groupRound, std::vector<std::string>& lstStrRound);
  void SetEnemyKnockOutRound(const std::vector<MatchInRound>& result);
  void CheckGoOnNextRound(const std::vector<MatchInRound>& result);
  void SetWinnerChampion();

  // --- what is shown ---
  void SetInfo(const std::vector<std::string>& characters, const std::vector<Ref<CharacterTournament>>& lstImg);
  void SetImgLoser(const std::vector<MatchInRound>& matches, const std::vector<std::string>& names,
                   const std::vector<Ref<CharacterTournament>>& lstImg);
  void SetInfoWinner();
  void ShowSemiFinalInfo();
  void ShowFinalInfo();
  void ShowWinnerChampionInfo();
  void ShowSumary();
  void ResetAll();
  static void RefreshImage(const std::vector<Ref<CharacterTournament>>& lstImg);
  void RefreshImageWinner();

  // --- buttons ---
  void FightClick();
  void ClaimClick();
  void QuitClick();
  void BackClick();

  // Whether `name` is a fighter of the game (a member name of fighters 1..15).
  static bool KnownFighter(const std::string& name);

  void describe(StateWriter& out) const override;

 private:
  UserInformation* Profile() const;
  bool IsPlayer(const std::string& name) const;
  TexturePtr PortraitOf(const std::string& name);
  // Mends a saved bracket (see above), its matches too when `drawn`; false when the
  // tournament had to be ended.
  bool RepairBracket(bool drawn);
  bool SaveProfile();

  std::vector<std::pair<std::string, TexturePtr>> portraits_;
};

}  // namespace tempest
