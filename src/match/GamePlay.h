// The battle HUD, reached through sGamePlay. It lives with the screens, across
// scene loads, and serves every fight.
//
// This is the part of it that the fight itself calls: the hit counters (a fighter's
// counter counts the hits it has taken in a row and ends 3 s after the last one),
// the values its hit-point and Ki bars show, whether the HUD is shown, and the
// winner of the last ended fight. The widgets, the ready/go sequence, the buttons,
// the beam-clash push and the end-of-fight screens are completed by a later issue.
// Fighters are told apart by identity: an update for a fighter that is neither of
// the match's two does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/CSingleTons.h"

namespace tempest {

class Character;

class GamePlay : public SingletonOf<GamePlay> {
 public:
  CharacterIDs winnerID = CharacterIDs::noname;
  std::string txtHitCharacter;  // "" while hidden, else e.g. "3 HITS"
  std::string txtHitEnemy;
  std::int32_t valueHitsCharacter = 0;
  std::int32_t valueHitsEnemy = 0;
  float timeResetHitCharacter = 0.0f;  // seconds left in the series
  float timeResetHitEnemy = 0.0f;
  // The fills (0..1) the bars show.
  float hpPlayerFill = 1.0f;
  float hpEnemyFill = 1.0f;
  float powerPlayerFill = 0.0f;
  float powerEnemyFill = 0.0f;
  bool gamePlayUIShown = true;  // top bar and both control panels
  std::int32_t resultsShown = 0;  // ended fights handed to the HUD

  void UpdateHPBar(Character& _char);
  void UpdatePower();
  void HitCombos(Character& _char, std::int32_t damage);
  void ResetHitCombo(Character& _char);
  // A new enemy: both counters reset, its hit-point bar and both Ki bars redrawn.
  void UpdateInformation(Character& _char);
  void ShowGamePlayUI(bool status);
  void GameOver(CharacterIDs _WinnerID);

  void Update() override;

  static constexpr float kHitSeriesTime = 3.0f;
};

}  // namespace tempest
