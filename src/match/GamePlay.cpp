#include "match/GamePlay.h"

#include <algorithm>

#include "fighter/Character.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "platform/time/Time.h"

namespace tempest {

GamePlay* CSingleTons::sGamePlay() { return GamePlay::Instance(); }

namespace {
enum class Side { none, player, enemy };

Side sideOf(const Character& c) {
  CGame* game = CSingleTons::sGame();
  if (!game) return Side::none;
  if (game->myCharacter == &c) return Side::player;
  if (game->theirCharacter == &c) return Side::enemy;
  return Side::none;
}

float kiFill(const Ref<Character>& c) {
  if (!c || !c->controller.mPower || c->information.MaxPower == 0) return 0.0f;
  return static_cast<float>(c->controller.mPower->current) / static_cast<float>(c->information.MaxPower);
}
}  // namespace

void GamePlay::UpdateHPBar(Character& _char) {
  const float fill = _char.information.Hitpoint > 0 ? _char.hitpoint / static_cast<float>(_char.information.Hitpoint) : 0.0f;
  switch (sideOf(_char)) {
    case Side::player: hpPlayerFill = fill; break;
    case Side::enemy: hpEnemyFill = fill; break;
    case Side::none: break;
  }
}

void GamePlay::UpdatePower() {
  CGame* game = sGame();
  if (!game) return;
  powerPlayerFill = kiFill(game->myCharacter);
  powerEnemyFill = kiFill(game->theirCharacter);
}

void GamePlay::HitCombos(Character& _char, std::int32_t /*damage*/) {
  auto count = [](std::int32_t& hits, float& resetTime, std::string& text) {
    resetTime = kHitSeriesTime;
    const std::int32_t n = hits;
    hits = n + 1;
    text = std::to_string(hits) + (n == 0 ? " HIT" : " HITS");
  };
  switch (sideOf(_char)) {
    case Side::player: count(valueHitsCharacter, timeResetHitCharacter, txtHitCharacter); break;
    case Side::enemy: count(valueHitsEnemy, timeResetHitEnemy, txtHitEnemy); break;
    case Side::none: break;
  }
}

void GamePlay::ResetHitCombo(Character& _char) {
  switch (sideOf(_char)) {
    case Side::player:
      txtHitCharacter.clear();
      valueHitsCharacter = 0;
      break;
    case Side::enemy:
      txtHitEnemy.clear();
      valueHitsEnemy = 0;
      break;
    case Side::none: break;
  }
}

void GamePlay::UpdateInformation(Character& _char) {
  CGame* game = sGame();
  if (game) {
    if (game->myCharacter) ResetHitCombo(*game->myCharacter);
    if (game->theirCharacter) ResetHitCombo(*game->theirCharacter);
  }
  UpdateHPBar(_char);
  UpdatePower();
}

void GamePlay::ShowGamePlayUI(bool status) { gamePlayUIShown = status; }

void GamePlay::GameOver(CharacterIDs _WinnerID) {
  winnerID = _WinnerID;
  ++resultsShown;
}

void GamePlay::Update() {
  CGame* game = sGame();
  if (!game) return;
  const float dt = static_cast<float>(Time::deltaTime());
  auto tick = [&](const std::string& text, float& time, const Ref<Character>& c) {
    if (text.empty()) return;
    if (time > 0.0f) {
      time -= dt;
    } else {
      if (c) ResetHitCombo(*c);
      time = 0.0f;
    }
  };
  tick(txtHitCharacter, timeResetHitCharacter, game->myCharacter);
  tick(txtHitEnemy, timeResetHitEnemy, game->theirCharacter);
}

}  // namespace tempest
