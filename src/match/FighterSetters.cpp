#include "match/FighterSetters.h"

#include <cmath>
#include <string>

#include "fighter/Character.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "platform/automation/ScriptSetters.h"

namespace tempest {

namespace {

constexpr double kKiLimit = 1'000'000.0;

// The fighter `who` names in the running fight, or null with `error` filled.
Character* FindFighter(std::string_view who, std::string& error) {
  CGame* game = CSingleTons::sGame();
  if (!game || !game->myCharacter || !game->theirCharacter) {
    error = "no fight is running";
    return nullptr;
  }
  if (who == "player") return game->myCharacter.get();
  if (who == "enemy") return game->theirCharacter.get();
  const bool mine = enumName(game->myCharacter->mID) == who;
  const bool theirs = enumName(game->theirCharacter->mID) == who;
  if (mine && theirs) error = "both fighters are " + std::string(who) + ": say player or enemy";
  else if (!mine && !theirs) error = "no fighter '" + std::string(who) + "' (player, enemy or a fighter in the fight)";
  else return mine ? game->myCharacter.get() : game->theirCharacter.get();
  return nullptr;
}

bool SetHitpoint(std::string_view who, double value, std::string& error) {
  Character* c = FindFighter(who, error);
  if (!c) return false;
  if (!std::isfinite(value) || std::fabs(value) > 1e9) {
    error = "hit points must be a number between -1e9 and 1e9";
    return false;
  }
  c->hitpoint = static_cast<float>(value);
  // At or below 0 the fighter falls as a last hit would make it; above, the bar moves.
  c->UpdateHitpoint(0);
  return true;
}

bool SetKi(std::string_view who, double value, std::string& error) {
  Character* c = FindFighter(who, error);
  if (!c) return false;
  if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) > kKiLimit) {
    error = "Ki must be a whole number between -1000000 and 1000000";
    return false;
  }
  Power* power = c->controller.mPower.get();
  if (!power) {
    error = "the fighter has no Ki gauge";
    return false;
  }
  // A value at or above the cap fills the gauge as a gain would; below, it is set.
  const auto ki = static_cast<std::int32_t>(value);
  power->current = 0;
  if (ki >= c->information.MaxPower) power->IncreaseByHit(c->information.MaxPower);
  else power->Reduce(-ki);
  return true;
}

}  // namespace

void installFighterSetters(Engine& engine) {
  ScriptSetters& setters = installScriptSetters(engine);
  setters.add("hitpoint", SetHitpoint);
  setters.add("ki", SetKi);
}

}  // namespace tempest
