// The fighter selection screen `selectfighter` (registry accessor sSelectFighter): a
// grid of cards (one per fighter and the random card, Character_Select), two live
// pictures of the chosen fighters (the menu fighter displays), and the step buttons.
//
// What it decides goes into the profile as fighter member names: mPlayerChar and
// mEnemyChar. By the mode the profile holds (SelectMode):
//   versus, training  two steps: the player's fighter (CHOOSE), then the enemy (FIGHT);
//                     the enemy starts as the last card's fighter, and the enemy step
//                     offers the second card first (the third when the player took it)
//   arcade            the player's fighter; the enemy is drawn, never the player's own
//   survival          the player's fighter; every other fighter in a random order
//                     (random_List_Survival, which the match reads as SurvivalLineup)
//   tournament        the player's fighter, then JOIN: three opponents are drawn into
//                     the profile's `semifinal` and the tournament screen takes over
// The fight button opens the booster dialog (not in training) with the start step as
// its confirm action, so cancelling the dialog starts nothing; the start step draws
// what is random, saves the profile (one commit) and loads the fight behind the
// loading screen. Draws use the engine's random source, uniform in [0, count).
//
// A saved fighter that names no card, or a fighter the player does not own, is
// logged and replaced by the first owned fighter; nothing else changes.
#pragma once

#include <string>
#include <vector>

#include "match/SurvivalLineup.h"
#include "modes/Character_Select.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "shell/UIScreen.h"

namespace tempest {

class SelectFighter : public SingletonOf<SelectFighter, UIScreen>, public Implements<SurvivalLineup, SelectFighter> {
 public:
  // --- scene data ---
  std::vector<Ref<Character_Select>> charsSelect;  // grid order
  Ref<Button> btnFight, btnChoose, btnBack, btnJoinTour;
  Ref<Image> player_rawImg, enemy_rawImg;
  Ref<Text> txtPlayerName, txtEnemyName, txtStep, txtMode;
  Ref<GameObject> player_random, enemy_random;  // the "?" over a picture of the random card

  // --- state ---
  Ref<Character_Select> charSelected;
  Ref<Character_Select> playerSelected;
  Ref<Character_Select> enemyDefault;
  bool isEnemyChoose = false;
  // The pool of random draws: every fighter card's id in grid order, rebuilt at each
  // showing; the player's fighter leaves it before a fight's draws.
  std::vector<std::string> random_Id_List;
  // The survival run's enemies in fighting order.
  std::vector<std::string> random_List_Survival;

  const std::vector<std::string>& SurvivalOrder() const override { return random_List_Survival; }

  // Names this selection the registry's one, also while its screen is hidden: the
  // match reads the survival order when the screen is long gone from view. The
  // screen's builder calls it.
  void ClaimInstance() { claimInstance(this); }

  void Start() override;
  void OnShown(const ScreenShown& shown) override;
  bool OnBack() override;

  void Init();
  void ChangeCharacterSelect(Character_Select& _char);
  void ChooseClick();
  void FightClick();
  void JoinTourClick();
  void BackClick();
  void RandomCharPlayer();
  void RandomCharEnemy();
  void RandomListSurvival();
  void RandomListTournament();
  void RefreshAll();
  void RefreshAllForEnemy();
  void UpdateRawImg(bool player, bool enemy);

  Character_Select* CardOf(std::string_view id) const;
  void describe(StateWriter& out) const override;

 private:
  void StartFight(Mode mode);
  void SwitchDisplay(const std::string& id, bool on) const;
  void FaceDisplay(const std::string& id, bool right) const;
  void ShowSteps();
  bool started_ = false;
};

}  // namespace tempest
